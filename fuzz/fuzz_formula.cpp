// libFuzzer target for the formula tokenizer, parser and evaluator (built with CHOPSAURUS_FUZZ;
// see the README).
// Any text must either parse or raise SyntaxException, and any tree must evaluate or raise
// EvaluationException; nothing else may escape, crash or leak.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/Common/SimpleExpressionEngine/EvaluationException.h"
#include "game/Common/SimpleExpressionEngine/IContext.h"
#include "game/Common/SimpleExpressionEngine/Parser.h"
#include "game/Common/SimpleExpressionEngine/SyntaxException.h"

namespace {

// Every name one letter long is a variable worth its character code; "f" sums its arguments;
// anything else is unknown.
class FuzzContext final : public SimpleExpressionEngine::IContext {
public:
  double ResolveVariable(const std::string& name) override {
    if (name.size() != 1) throw SimpleExpressionEngine::EvaluationException("Unknown variable: '" + name + "'");
    return static_cast<double>(name[0]);
  }
  double CallFunction(const std::string& name, std::span<const double> arguments) override {
    if (name != "f") throw SimpleExpressionEngine::EvaluationException("Unknown function: '" + name + "'");
    double sum = 0.0;
    for (double a : arguments) sum += a;
    return sum;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SimpleExpressionEngine::NodePtr tree;
  try {
    tree = SimpleExpressionEngine::Parser::Parse(text);
  } catch (const SimpleExpressionEngine::SyntaxException&) {
    return 0;
  }
  FuzzContext ctx;
  try {
    (void)tree->Eval(ctx);
  } catch (const SimpleExpressionEngine::EvaluationException&) {
  }
  return 0;
}
