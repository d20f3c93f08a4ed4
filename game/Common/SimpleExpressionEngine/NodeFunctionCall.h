#pragma once
#include <string>
#include <vector>

#include "game/Common/SimpleExpressionEngine/Node.h"

namespace SimpleExpressionEngine {

// Arguments are evaluated left to right, then the context is asked to call the function.
class NodeFunctionCall final : public Node {
public:
  NodeFunctionCall(std::string functionName, std::vector<NodePtr> arguments)
      : _functionName(std::move(functionName)), _arguments(std::move(arguments)) {}
  [[nodiscard]] double Eval(IContext& ctx) const override;
  void Compile(ProgramBuilder& builder) const override;

private:
  std::string _functionName;
  std::vector<NodePtr> _arguments;
};

}  // namespace SimpleExpressionEngine
