#pragma once
#include "game/Common/SimpleExpressionEngine/Node.h"
#include "game/Common/SimpleExpressionEngine/Program.h"

namespace SimpleExpressionEngine {

// Negation, the one unary operation formulas have (a leading '+' builds no node).
class NodeUnary final : public Node {
public:
  explicit NodeUnary(NodePtr rhs) noexcept : _rhs(std::move(rhs)) {}
  [[nodiscard]] double Eval(IContext& ctx) const override { return -_rhs->Eval(ctx); }
  void Compile(ProgramBuilder& builder) const override {
    _rhs->Compile(builder);
    builder.Negate();
  }

private:
  NodePtr _rhs;
};

}  // namespace SimpleExpressionEngine
