/*
 * Looks each name up on the target afresh at every call, holding nothing but the target pointer. A
 * variable goes through FindField, then HasVariables, then FindVariable, and the first that
 * settles it ends the search. A function is found in the registry and its argument count checked
 * before it runs.
 */
#include "game/Common/SimpleExpressionEngine/ReflectionContext.h"

#include "game/Common/SimpleExpressionEngine/EvaluationException.h"
#include "game/Common/SimpleExpressionEngine/FunctionRegistry.h"
#include "game/Common/SimpleExpressionEngine/IFormulaTarget.h"

namespace SimpleExpressionEngine {

double ReflectionContext::ResolveVariable(const std::string& name) {
  double number = 0.0;
  switch (_targetObject->FindField(name, number)) {
    case IFormulaTarget::FieldKind::Number:
      return number;
    // A field that exists but holds no number ends the lookup, so a dictionary entry of the same
    // name is not consulted.
    case IFormulaTarget::FieldKind::Other:
      throw EvaluationException("Variable '" + name + "' is a field that does not hold a number");
    case IFormulaTarget::FieldKind::None:
      break;
  }
  if (!_targetObject->HasVariables())
    throw EvaluationException("Unknown variable: '" + name + "'. Dictionary: '" + Variables + "' is not defined.");
  if (std::optional<double> value = _targetObject->FindVariable(name)) return *value;
  throw EvaluationException("Unknown variable: '" + name + "'", {{"UnknownVariable", name}});
}

double ReflectionContext::CallFunction(const std::string& name, std::span<const double> arguments) {
  const FunctionRegistry::Entry* function = _targetObject->Functions().Find(name);
  if (!function) throw EvaluationException("Unknown function: '" + name + "'");
  if (arguments.size() != function->arity)
    throw EvaluationException("Function '" + name + "' takes " + std::to_string(function->arity) +
                              " argument(s), got " + std::to_string(arguments.size()));
  return function->call(arguments);
}

}  // namespace SimpleExpressionEngine
