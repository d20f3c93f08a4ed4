#pragma once
#include <string>

#include "game/Common/SimpleExpressionEngine/Node.h"

namespace SimpleExpressionEngine {

// Looked up in the context at every evaluation, so a changed variable shows at the next read.
class NodeVariable final : public Node {
public:
  explicit NodeVariable(std::string variableName) : _variableName(std::move(variableName)) {}
  [[nodiscard]] double Eval(IContext& ctx) const override;
  void Compile(ProgramBuilder& builder) const override;
  [[nodiscard]] const std::string& VariableName() const noexcept { return _variableName; }

private:
  std::string _variableName;
};

}  // namespace SimpleExpressionEngine
