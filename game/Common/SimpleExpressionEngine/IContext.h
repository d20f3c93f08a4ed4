#pragma once
// Where a formula's names get their meaning: variables and functions.
#include <span>
#include <string>

namespace SimpleExpressionEngine {

class IContext {
public:
  virtual ~IContext() = default;
  [[nodiscard]] virtual double ResolveVariable(const std::string& name) = 0;
  [[nodiscard]] virtual double CallFunction(const std::string& name, std::span<const double> arguments) = 0;
};

}  // namespace SimpleExpressionEngine
