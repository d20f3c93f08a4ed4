#pragma once
// A balance number written as formula text over named variables ("hpBase * (0.5 + 0.5 * lvl)").
// Reading it evaluates the text with the variables' current values, so a changed text or variable
// shows at the next read. Being a NumericDataAsset, it can stand wherever a shared number is
// expected.
//
// Formula text may call exactly these operations: rand(a, b), rectArea(w, h),
// rectPerimeter(w, h), sqr(x). No other method of the asset is reachable.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Object.h"
#include "game/Common/BalanceScripts/VariableDictionary.h"
#include "game/Common/DataStructures/NumberVariables/NumericDataAsset.h"
#include "game/Common/SimpleExpressionEngine/EvaluationException.h"
#include "game/Common/SimpleExpressionEngine/FunctionRegistry.h"
#include "game/Common/SimpleExpressionEngine/IFormulaTarget.h"
#include "game/Common/SimpleExpressionEngine/Program.h"
#include "game/Common/SimpleExpressionEngine/ReflectionContext.h"

namespace Common::BalanceScripts {

class BalanceFormula final : public DataStructures::NumberVariables::NumericDataAsset,
                             public SimpleExpressionEngine::IFormulaTarget {
public:
  std::string priceFormula;
  VariableDictionary variables;

  // What a read gives when the formula cannot be evaluated, or when its value cannot be a whole
  // number where one is needed.
  static constexpr float kFallbackValue = 0.0f;
  static constexpr int kFallbackInt = 0;
  static constexpr std::uint64_t kNotReady = ~std::uint64_t{0};
  static constexpr std::uint64_t kEvaluating = kNotReady - 1;

  enum class Rounding { HalfToEven, Floor, Truncate };

  BalanceFormula();
  // Its bound slots point into its own dictionary.
  BalanceFormula(const BalanceFormula&) = delete;
  BalanceFormula& operator=(const BalanceFormula&) = delete;

  // Evaluates priceFormula, narrowed to float. Throws SyntaxException for malformed text and
  // EvaluationException for unknown names, wrong argument counts and a formula that reads itself.
  [[nodiscard]] float Evaluate();
  // Evaluate() for the game: a failure logs one error naming the asset and its text and gives
  // kFallbackValue, so one bad formula cannot stop the object that reads it. (A formula that
  // reads itself still throws to its outermost read, which then falls back.)
  [[nodiscard]] float GetValue() override;
  // `value`, read from this formula, as a whole number. A value that is not finite or does not fit
  // an int logs one error naming the asset and gives kFallbackInt.
  [[nodiscard]] int ToWhole(double value, Rounding rounding = Rounding::HalfToEven) const;
  [[nodiscard]] int GetIntValue(Rounding rounding = Rounding::HalfToEven) { return ToWhole(GetValue(), rounding); }
  // The asset's content path when the asset database loaded it, else its name.
  [[nodiscard]] std::string AssetName() const;
  // A formula cannot be assigned: ignored.
  void SetValue(float) override {}

  // ---- the operations formula text may call
  // a + (b - a) * r, r uniform in [0, 1) from the engine's seedable generator.
  [[nodiscard]] double Rand(double a, double b);
  [[nodiscard]] static double RectArea(double width, double height) noexcept { return width * height; }
  [[nodiscard]] static double RectPerimeter(double width, double height) noexcept { return (width + height) * 2.0; }
  [[nodiscard]] static double Sqr(double x) noexcept { return x * x; }

  // ---- IFormulaTarget: what the context may see
  [[nodiscard]] FieldKind FindField(std::string_view name, double& number) const override;
  [[nodiscard]] bool HasVariables() const override { return true; }
  [[nodiscard]] std::optional<double> FindVariable(const std::string& name) const override;
  [[nodiscard]] const SimpleExpressionEngine::FunctionRegistry& Functions() const override { return _functions; }

  // How many times the text has been parsed (the tree is kept while the text is unchanged).
  [[nodiscard]] int ParseCount() const noexcept { return _parseCount; }

  static void Reflect(Engine::TypeBuilder<BalanceFormula>& t);

private:
  // What a steady read looks at, together: the compiled text, the binding's state, the flags.
  // The compiled _parsedText; parsed again whenever priceFormula differs from it.
  std::string _parsedText;
  std::uint64_t _boundVersion = 0;  // the dictionary's version the names were bound for
  // _boundVersion while the bound program may run as it is; kNotReady before binding and after a
  // new text, kEvaluating while an evaluation is under way. One comparison tells a steady read.
  std::uint64_t _readyFor = kNotReady;
  bool _bound = false;
  bool _constant = false;  // the whole text folded to _constantValue
  float _constantValue = 0.0f;
  std::optional<SimpleExpressionEngine::Program> _program;
  // The program's names bound for _boundVersion; bound again when it changes.
  std::vector<SimpleExpressionEngine::Program::VariableSlot> _variableSlots;
  std::vector<SimpleExpressionEngine::Program::FunctionSlot> _functionSlots;
  // The control blocks of the data assets whose numbers the slots read in place.
  std::vector<std::shared_ptr<Engine::ObjectControl>> _heldControls;

  // Logs "Formula <asset> (priceFormula "<text>"): <fault>" unless it was the last fault logged.
  void Report(const std::string& fault) const;

  SimpleExpressionEngine::FunctionRegistry _functions;
  // The slow paths of a read, kept out of its way.
  [[noreturn]] [[gnu::noinline]] void ThrowReadsItself() const;
  // Parses and compiles priceFormula.
  [[gnu::noinline]] void Compile();
  // GetValue() for a formula bound and ready to run.
  [[gnu::noinline]] float GetValueRunning();
  // GetValue() when the text must be compiled or bound first, or the read is from inside itself.
  [[gnu::noinline]] float GetValueSlowly();
  // Logs the fault (see Report) and gives kFallbackValue.
  [[gnu::noinline]] float Fallback(const std::exception& fault) const;
  // Binds each of the program's names to where its value comes from now.
  [[gnu::noinline]] void Bind();
  // The slot of a dictionary entry, reading in place what it can.
  [[nodiscard]] SimpleExpressionEngine::Program::VariableSlot SlotFor(const VariableDictionary::Reference& reference);

  SimpleExpressionEngine::ReflectionContext _context;
  std::vector<SimpleExpressionEngine::EvaluationException> _bindingErrors;  // what failing slots throw
  struct FieldRead {
    SimpleExpressionEngine::ReflectionContext* context;
    const std::string* name;
  };
  std::vector<FieldRead> _fieldReads;  // number fields, read by name
  static double ReadField(const void* source);
  int _parseCount = 0;
  // The last fault logged, so a formula read every frame says it once (until it says another).
  mutable std::string _reported;
};

}  // namespace Common::BalanceScripts
