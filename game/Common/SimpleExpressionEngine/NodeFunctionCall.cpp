/*
 * Evaluates or compiles a call by handling its arguments in order, then passing on the function's
 * name.
 */
#include "game/Common/SimpleExpressionEngine/NodeFunctionCall.h"

#include "game/Common/SimpleExpressionEngine/IContext.h"
#include "game/Common/SimpleExpressionEngine/Program.h"

namespace SimpleExpressionEngine {

double NodeFunctionCall::Eval(IContext& ctx) const {
  std::vector<double> values;
  values.reserve(_arguments.size());
  for (const NodePtr& argument : _arguments) values.push_back(argument->Eval(ctx));
  return ctx.CallFunction(_functionName, values);
}

void NodeFunctionCall::Compile(ProgramBuilder& builder) const {
  // Each argument leaves one value on the stack, in order, for the call to take; their count is
  // checked against the arity only at run time.
  for (const NodePtr& argument : _arguments) argument->Compile(builder);
  builder.Call(_functionName, _arguments.size());
}

}  // namespace SimpleExpressionEngine
