/*
 * Defers a name's meaning: Eval asks the context, Compile records the name.
 */
#include "game/Common/SimpleExpressionEngine/NodeVariable.h"

#include "game/Common/SimpleExpressionEngine/IContext.h"
#include "game/Common/SimpleExpressionEngine/Program.h"

namespace SimpleExpressionEngine {

double NodeVariable::Eval(IContext& ctx) const {
  return ctx.ResolveVariable(_variableName);
}

void NodeVariable::Compile(ProgramBuilder& builder) const {
  // Repeated names share one index in the builder's variable table.
  builder.Variable(_variableName);
}

}  // namespace SimpleExpressionEngine
