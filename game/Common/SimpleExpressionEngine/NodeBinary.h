/*
 * Joins two owned subtrees by one arithmetic operation, either evaluated directly or appended to a
 * program.
 */
#pragma once
#include "game/Common/SimpleExpressionEngine/Node.h"
#include "game/Common/SimpleExpressionEngine/Program.h"

namespace SimpleExpressionEngine {

// Left operand first, then the right one, then the operation in double precision.
class NodeBinary final : public Node {
public:
  using Operation = Program::Op;  // Add, Subtract, Multiply or Divide
  NodeBinary(NodePtr lhs, NodePtr rhs, Operation op) noexcept : _lhs(std::move(lhs)), _rhs(std::move(rhs)), _op(op) {}
  [[nodiscard]] double Eval(IContext& ctx) const override {
    // Separate statements fix the order, which C++ leaves open for the operands of +; it matters
    // when function calls have effects.
    const double lhs = _lhs->Eval(ctx);
    const double rhs = _rhs->Eval(ctx);
    switch (_op) {
      case Operation::Add:
        return lhs + rhs;
      case Operation::Subtract:
        return lhs - rhs;
      case Operation::Multiply:
        return lhs * rhs;
      default:
        return lhs / rhs;
    }
  }
  void Compile(ProgramBuilder& builder) const override {
    // Binary uses both start positions to recognise single-instruction operands: for a-b in an
    // empty builder they are 0 and 1, and the two pushes become one.
    const std::size_t lhsStart = builder.Size();
    _lhs->Compile(builder);
    const std::size_t rhsStart = builder.Size();
    _rhs->Compile(builder);
    builder.Binary(_op, lhsStart, rhsStart);
  }

private:
  NodePtr _lhs;
  NodePtr _rhs;
  Operation _op;
};

}  // namespace SimpleExpressionEngine
