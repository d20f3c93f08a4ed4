#pragma once
// What an object lets formula text see through a ReflectionContext: its public number fields,
// its "variables" dictionary and its registered operations. Nothing else is reachable.
#include <optional>
#include <string>
#include <string_view>

namespace SimpleExpressionEngine {

class FunctionRegistry;

class IFormulaTarget {
public:
  enum class FieldKind { None, Number, Other };

  virtual ~IFormulaTarget() = default;
  // The public field named `name`: none, a number (stored in `number`), or something else.
  [[nodiscard]] virtual FieldKind FindField(std::string_view name, double& number) const = 0;
  // Whether the target has a "variables" dictionary at all.
  [[nodiscard]] virtual bool HasVariables() const = 0;
  // The dictionary's entry for `name`, read now; nullopt when the dictionary lacks it.
  [[nodiscard]] virtual std::optional<double> FindVariable(const std::string& name) const = 0;
  [[nodiscard]] virtual const FunctionRegistry& Functions() const = 0;
};

}  // namespace SimpleExpressionEngine
