#pragma once
#include "game/Common/SimpleExpressionEngine/Node.h"

namespace SimpleExpressionEngine {

class NodeUnary final : public Node {
public:
  using Operation = double (*)(double);
  NodeUnary(NodePtr rhs, Operation op) noexcept : _rhs(std::move(rhs)), _op(op) {}
  [[nodiscard]] double Eval(IContext& ctx) const override { return _op(_rhs->Eval(ctx)); }

private:
  NodePtr _rhs;
  Operation _op;
};

}  // namespace SimpleExpressionEngine
