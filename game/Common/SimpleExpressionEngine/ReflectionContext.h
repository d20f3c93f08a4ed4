#pragma once
// Resolves a formula's names against one target object: a variable is the target's public number
// field of that name, else its "variables" dictionary entry; a function is one of the target's
// registered operations (never any other method of the object).
#include <span>
#include <string>

#include "game/Common/SimpleExpressionEngine/IContext.h"

namespace SimpleExpressionEngine {

class IFormulaTarget;

class ReflectionContext final : public IContext {
public:
  // The name of the dictionary field variables fall back to.
  static constexpr const char* Variables = "variables";

  // The target must outlive the context.
  explicit ReflectionContext(const IFormulaTarget& targetObject) noexcept : _targetObject(&targetObject) {}

  // EvaluationException "Unknown variable: 'x'" (carrying "UnknownVariable" = x), or
  // "Unknown variable: 'x'. Dictionary: 'variables' is not defined." without a dictionary.
  [[nodiscard]] double ResolveVariable(const std::string& name) override;
  // EvaluationException "Unknown function: 'f'", or for a wrong number of arguments.
  [[nodiscard]] double CallFunction(const std::string& name, std::span<const double> arguments) override;

private:
  const IFormulaTarget* _targetObject;
};

}  // namespace SimpleExpressionEngine
