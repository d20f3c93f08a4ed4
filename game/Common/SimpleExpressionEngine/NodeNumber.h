/*
 * A literal leaf that yields its stored value without touching the context.
 */
#pragma once
#include "game/Common/SimpleExpressionEngine/Node.h"
#include "game/Common/SimpleExpressionEngine/Program.h"

namespace SimpleExpressionEngine {

class NodeNumber final : public Node {
public:
  explicit NodeNumber(double number) noexcept : _number(number) {}
  [[nodiscard]] double Eval(IContext&) const override { return _number; }
  // The builder may fold this push with its neighbour: 2*3 compiles to the single number 6.
  void Compile(ProgramBuilder& builder) const override { builder.Number(_number); }

private:
  double _number;
};

}  // namespace SimpleExpressionEngine
