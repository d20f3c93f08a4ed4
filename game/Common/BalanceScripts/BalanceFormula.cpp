#include "game/Common/BalanceScripts/BalanceFormula.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/BalanceScripts/OverridenVariable.h"
#include "game/Common/DataStructures/NumberVariables/NumberConversions.h"
#include "game/Common/SimpleExpressionEngine/EvaluationException.h"
#include "game/Common/SimpleExpressionEngine/Parser.h"
#include "game/Common/SimpleExpressionEngine/SyntaxException.h"

namespace Common::BalanceScripts {
namespace {

// Clears the flag on every way out of an evaluation.
struct EvaluatingScope {
  explicit EvaluatingScope(bool& evaluating) : flag(evaluating) { flag = true; }
  ~EvaluatingScope() { flag = false; }
  bool& flag;
};

}  // namespace

BalanceFormula::BalanceFormula() : _context(*this) {
  using Args = std::span<const double>;
  _functions.Add("rand", 2, [this](Args a) { return Rand(a[0], a[1]); });
  _functions.Add("rectArea", 2, [](Args a) { return RectArea(a[0], a[1]); });
  _functions.Add("rectPerimeter", 2, [](Args a) { return RectPerimeter(a[0], a[1]); });
  _functions.Add("sqr", 1, [](Args a) { return Sqr(a[0]); });
}

float BalanceFormula::Evaluate() {
  // Formula text has no conditionals, so a formula that reads itself never ends.
  if (_evaluating) throw SimpleExpressionEngine::EvaluationException("Formula '" + name() + "' refers to itself");
  if (!_parsedTree || _parsedText != priceFormula) {
    _parsedTree.reset();  // a text that fails to parse is tried again at the next read
    _parsedTree = SimpleExpressionEngine::Parser::Parse(priceFormula);
    _parsedText = priceFormula;
    ++_parseCount;
  }
  EvaluatingScope scope(_evaluating);
  return static_cast<float>(_parsedTree->Eval(_context));
}

float BalanceFormula::GetValue() {
  // A read from inside this formula's own evaluation: let the outermost read report it.
  if (_evaluating) return Evaluate();
  try {
    return Evaluate();
  } catch (const SimpleExpressionEngine::SyntaxException& e) {
    Report(fmt::format("{}; using {}", e.what(), kFallbackValue));
  } catch (const SimpleExpressionEngine::EvaluationException& e) {
    Report(fmt::format("{}; using {}", e.what(), kFallbackValue));
  }
  return kFallbackValue;
}

int BalanceFormula::ToWhole(double value, Rounding rounding) const {
  double whole = std::nearbyint(value);  // the default rounding mode: nearest, halves to even
  if (rounding == Rounding::Floor) whole = std::floor(value);
  if (rounding == Rounding::Truncate) whole = std::trunc(value);
  if (std::isfinite(whole) && whole >= static_cast<double>(std::numeric_limits<int>::min()) &&
      whole <= static_cast<double>(std::numeric_limits<int>::max()))
    return static_cast<int>(whole);
  Report(fmt::format("the value {} is not a whole number an int can hold; using {}",
                     DataStructures::NumberVariables::FormatFloat(static_cast<float>(value)), kFallbackInt));
  return kFallbackInt;
}

std::string BalanceFormula::AssetName() const {
  if (const Engine::AssetDatabase* database = Engine::AssetDatabase::Current()) {
    std::string path = database->PathOf(*this);
    if (!path.empty()) return path;
  }
  return name().empty() ? std::string("(unnamed)") : name();
}

void BalanceFormula::Report(const std::string& fault) const {
  const std::string line = fmt::format("Formula {} (priceFormula \"{}\"): {}", AssetName(), priceFormula, fault);
  if (line == _reported) return;
  _reported = line;
  Engine::Log::Error(line);
}

double BalanceFormula::Rand(double a, double b) {
  return a + (b - a) * Engine::Random::Global().NextDouble();
}

SimpleExpressionEngine::IFormulaTarget::FieldKind BalanceFormula::FindField(std::string_view fieldName,
                                                                            double& /*number*/) const {
  // The public fields are the text and the dictionary; neither holds a number.
  if (fieldName == "priceFormula" || fieldName == SimpleExpressionEngine::ReflectionContext::Variables)
    return FieldKind::Other;
  return FieldKind::None;
}

std::optional<double> BalanceFormula::FindVariable(const std::string& variableName) const {
  const VariableDictionary::Reference* reference = variables.Find(variableName);
  if (!reference) return std::nullopt;
  return static_cast<double>(reference->Value());
}

void BalanceFormula::Reflect(Engine::TypeBuilder<BalanceFormula>& t) {
  t.Base<DataStructures::NumberVariables::NumericDataAsset>()
      .Field("priceFormula", &BalanceFormula::priceFormula)
      .Field("variables", &BalanceFormula::variables);
}

}  // namespace Common::BalanceScripts

ENGINE_REGISTER_TYPE(Common::BalanceScripts::BalanceFormula, "BalanceFormula")
