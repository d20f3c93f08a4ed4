#include "game/Common/SimpleExpressionEngine/NodeVariable.h"

#include "game/Common/SimpleExpressionEngine/IContext.h"

namespace SimpleExpressionEngine {

double NodeVariable::Eval(IContext& ctx) const {
  return ctx.ResolveVariable(_variableName);
}

}  // namespace SimpleExpressionEngine
