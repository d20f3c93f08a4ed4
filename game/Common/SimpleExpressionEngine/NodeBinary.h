#pragma once
#include "game/Common/SimpleExpressionEngine/Node.h"

namespace SimpleExpressionEngine {

// Left operand first, then the right one, then the operation in double precision.
class NodeBinary final : public Node {
public:
  using Operation = double (*)(double, double);
  NodeBinary(NodePtr lhs, NodePtr rhs, Operation op) noexcept : _lhs(std::move(lhs)), _rhs(std::move(rhs)), _op(op) {}
  [[nodiscard]] double Eval(IContext& ctx) const override {
    const double lhs = _lhs->Eval(ctx);
    const double rhs = _rhs->Eval(ctx);
    return _op(lhs, rhs);
  }

private:
  NodePtr _lhs;
  NodePtr _rhs;
  Operation _op;
};

}  // namespace SimpleExpressionEngine
