#pragma once
// A node of a parsed formula. Trees are immutable once built and may be evaluated many times.
#include <memory>

namespace SimpleExpressionEngine {

class IContext;

class Node {
public:
  virtual ~Node() = default;
  [[nodiscard]] virtual double Eval(IContext& ctx) const = 0;
};

using NodePtr = std::unique_ptr<Node>;

}  // namespace SimpleExpressionEngine
