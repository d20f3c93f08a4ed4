#pragma once
// A node of a parsed formula. Trees are immutable once built and may be evaluated many times,
// directly against a context or compiled once into a Program for repeated reads.
#include <memory>

namespace SimpleExpressionEngine {

class IContext;
class ProgramBuilder;

class Node {
public:
  virtual ~Node() = default;
  [[nodiscard]] virtual double Eval(IContext& ctx) const = 0;
  // Appends this subtree's instructions in evaluation order.
  virtual void Compile(ProgramBuilder& builder) const = 0;
};

using NodePtr = std::unique_ptr<Node>;

}  // namespace SimpleExpressionEngine
