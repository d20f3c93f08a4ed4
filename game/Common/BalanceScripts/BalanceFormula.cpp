#include "game/Common/BalanceScripts/BalanceFormula.h"

#include "engine/Core/Random.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/BalanceScripts/OverridenVariable.h"
#include "game/Common/SimpleExpressionEngine/EvaluationException.h"
#include "game/Common/SimpleExpressionEngine/Parser.h"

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

float BalanceFormula::GetValue() {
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
