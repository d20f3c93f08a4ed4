#include "game/Common/SimpleExpressionEngine/Program.h"

#include <algorithm>
#include <iterator>

#include "game/Common/SimpleExpressionEngine/EvaluationException.h"
#include "game/Common/SimpleExpressionEngine/Node.h"

namespace SimpleExpressionEngine {
namespace {

std::uint32_t IndexOf(std::vector<std::string>& names, const std::string& name) {
  auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) it = names.insert(names.end(), name);
  return static_cast<std::uint32_t>(it - names.begin());
}

double Apply(Program::Op op, double lhs, double rhs) noexcept {
  switch (op) {
    case Program::Op::Add:
      return lhs + rhs;
    case Program::Op::Subtract:
      return lhs - rhs;
    case Program::Op::Multiply:
      return lhs * rhs;
    default:
      return lhs / rhs;
  }
}

[[noreturn]] void ThrowUnknownFunction(const std::string& name) {
  throw EvaluationException("Unknown function: '" + name + "'");
}

[[noreturn]] void ThrowWrongCount(const std::string& name, std::size_t arity, std::size_t count) {
  throw EvaluationException("Function '" + name + "' takes " + std::to_string(arity) + " argument(s), got " +
                            std::to_string(count));
}

}  // namespace

void ProgramBuilder::Push(Program::Instruction instruction, int stackChange) {
  _code.push_back(instruction);
  _depth += stackChange;
  _maxDepth = std::max(_maxDepth, _depth);
}

void ProgramBuilder::Number(double number) {
  Push({.op = Op::Number, .number = number}, 1);
}

void ProgramBuilder::Variable(const std::string& name) {
  Push({.op = Op::Variable, .index = IndexOf(_variables, name)}, 1);
}

void ProgramBuilder::Binary(Op op, std::size_t lhsStart, std::size_t rhsStart) {
  if (!Fuse(op, lhsStart, rhsStart)) Push({.op = op}, -1);
}

// A subtree that ends in a Number or Variable push is that push alone (every other subtree ends
// in an operation), which is what lets the last instructions stand for whole operands below.
bool ProgramBuilder::Fuse(Op op, std::size_t lhsStart, std::size_t rhsStart) {
  // A number on the left of + or *: the same sum or product with the operands swapped (exact in
  // floating point), and reading a number has no effects to keep in order.
  if ((op == Op::Add || op == Op::Multiply) && rhsStart == lhsStart + 1 && _code[lhsStart].op == Op::Number &&
      _code.back().op != Op::Number) {
    const Program::Instruction number = _code[lhsStart];
    _code.erase(_code.begin() + static_cast<std::ptrdiff_t>(lhsStart));
    _code.push_back(number);
    rhsStart = _code.size() - 1;
  }
  const bool rhsLeaf = rhsStart + 1 == _code.size();
  const Op rhsOp = _code.back().op;
  const bool rhsNumber = rhsLeaf && rhsOp == Op::Number;
  const bool rhsVariable = rhsLeaf && rhsOp == Op::Variable;
  // variable * (variable * k1 + k2), a base scaled by a linear factor (the commonest balance
  // shape): one push, the variables read in the tree's order.
  if (op == Op::Multiply && rhsLeaf && rhsOp == Op::VariableMultiplyAddNumber && rhsStart == lhsStart + 1 &&
      _code[lhsStart].op == Op::Variable) {
    Program::Instruction fused = _code.back();
    fused.op = Op::VariableTimesVariableMultiplyAddNumber;
    fused.argumentCount = fused.index;
    fused.index = _code[lhsStart].index;
    _code.pop_back();
    _code.back() = fused;
    --_depth;
    return true;
  }
  if (!rhsNumber && !rhsVariable) return false;
  const Program::Instruction rhs = _code.back();
  const int offset = static_cast<int>(op) - static_cast<int>(Op::Add);
  const auto form = [offset](Op first) { return static_cast<Op>(static_cast<int>(first) + offset); };
  // Both operands known: the same operation in the same precision now instead of at every read.
  if (rhsNumber && rhsStart == lhsStart + 1 && _code[lhsStart].op == Op::Number) {
    _code.pop_back();
    _code.back().number = Apply(op, _code.back().number, rhs.number);
    --_depth;
    return true;
  }
  // (-x) * k and x * -k are the same number, bit for bit (the sign of a product or quotient is
  // the sign of its operands'), and so are the quotients.
  if (rhsNumber && (op == Op::Multiply || op == Op::Divide) && rhsStart >= lhsStart + 2 &&
      _code[rhsStart - 1].op == Op::Negate) {
    _code.erase(_code.begin() + static_cast<std::ptrdiff_t>(rhsStart - 1));
    --rhsStart;
    _code.back().number = -rhs.number;
  }
  const Program::Instruction right = _code.back();
  _code.pop_back();
  --_depth;
  Program::Instruction& last = _code.back();
  // Variable op leaf: one push.
  if (rhsStart == lhsStart + 1 && last.op == Op::Variable) {
    last.op = form(rhsNumber ? Op::VariableAddNumber : Op::VariableAddVariable);
    if (rhsNumber)
      last.number = right.number;
    else
      last.argumentCount = right.index;
    return true;
  }
  // (... * k1) + k2: one step, both roundings kept.
  if (rhsNumber && op == Op::Add && (last.op == Op::MultiplyNumber || last.op == Op::VariableMultiplyNumber)) {
    last.op = last.op == Op::MultiplyNumber ? Op::MultiplyAddNumber : Op::VariableMultiplyAddNumber;
    last.addend = right.number;
    return true;
  }
  // A right operand that is a number or a variable rides on the operation.
  _code.push_back(right);
  _code.back().op = form(rhsNumber ? Op::AddNumber : Op::AddVariable);
  return true;
}

void ProgramBuilder::Negate() {
  if (!_code.empty() && _code.back().op == Op::Number) {
    _code.back().number = -_code.back().number;
    return;
  }
  Push({.op = Op::Negate}, 0);
}

void ProgramBuilder::Call(const std::string& name, std::size_t argumentCount) {
  // Calls are never folded: a function may draw random numbers or read the world.
  Push({.op = Op::Call, .argumentCount = static_cast<std::uint32_t>(argumentCount), .index = IndexOf(_functions, name)},
       1 - static_cast<int>(argumentCount));
}

Program ProgramBuilder::Finish() && {
  _code.push_back({.op = Op::End});
  Program program;
  program._code = std::move(_code);
  program._variables = std::move(_variables);
  program._functions = std::move(_functions);
  program._maxDepth = static_cast<std::size_t>(_maxDepth);
  // Every instruction but Call that pushes takes nothing off the stack, and a program's last
  // instruction pushes its value.
  program._single = program._code.size() == 2 && program._code[0].op != Op::Call;
  return program;
}

Program Program::Compile(const Node& root) {
  ProgramBuilder builder;
  root.Compile(builder);
  return std::move(builder).Finish();
}

std::vector<Program::FunctionSlot> Program::BindFunctions(const FunctionRegistry& registry) const {
  std::vector<FunctionSlot> slots;
  slots.reserve(_functions.size());
  for (const std::string& name : _functions) slots.push_back({registry.Find(name)});
  return slots;
}

double Program::RunDeep(const VariableSlot* variables, const FunctionSlot* functions) const {
  std::vector<double> stack(_maxDepth + 2);
  return Execute(stack.data(), variables, functions);
}

// The top two values of the stack are kept in `top` and `second`; below them, the stack in memory
// up to `next`. So an operation takes both operands from registers, not the value just stored.
// The first two pushes save meaningless values, so memory holds two values more than the
// program's depth at most (during a call, when all of the stack is in memory).
//
// Threaded: every instruction ends in a jump of its own to the next one's code (a computed goto),
// which the branch predictor tells apart far better than one shared jump at the top of a loop.
double Program::Execute(double* stack, const VariableSlot* variables, const FunctionSlot* functions) const {
  // In the order of Op.
  static constexpr void* kCode[] = {
      &&Number,
      &&Variable,
      &&Add,
      &&Subtract,
      &&Multiply,
      &&Divide,
      &&Negate,
      &&Call,
      &&AddNumber,
      &&SubtractNumber,
      &&MultiplyNumber,
      &&DivideNumber,
      &&AddVariable,
      &&SubtractVariable,
      &&MultiplyVariable,
      &&DivideVariable,
      &&VariableAddNumber,
      &&VariableSubtractNumber,
      &&VariableMultiplyNumber,
      &&VariableDivideNumber,
      &&VariableAddVariable,
      &&VariableSubtractVariable,
      &&VariableMultiplyVariable,
      &&VariableDivideVariable,
      &&MultiplyAddNumber,
      &&VariableMultiplyAddNumber,
      &&VariableTimesVariableMultiplyAddNumber,
      &&End,
  };
  static_assert(std::size(kCode) == static_cast<std::size_t>(Op::End) + 1);
  double* next = stack;
  double top = 0.0;
  double second = 0.0;
  const auto variable = [&](std::uint32_t index) { return Read(variables[index]); };
  const auto push = [&](double value) {
    *next++ = second;
    second = top;
    top = value;
  };
  const Instruction* instruction = _code.data();
#define PROGRAM_NEXT goto* kCode[static_cast<std::size_t>((++instruction)->op)]
  goto* kCode[static_cast<std::size_t>(instruction->op)];
Number:
  push(Leaf<Op::Number>(*instruction, variables));
  PROGRAM_NEXT;
Variable:
  push(Leaf<Op::Variable>(*instruction, variables));
  PROGRAM_NEXT;
Add:
  top = second + top;
  second = *--next;
  PROGRAM_NEXT;
Subtract:
  top = second - top;
  second = *--next;
  PROGRAM_NEXT;
Multiply:
  top = second * top;
  second = *--next;
  PROGRAM_NEXT;
Divide:
  top = second / top;
  second = *--next;
  PROGRAM_NEXT;
Negate:
  top = -top;
  PROGRAM_NEXT;
AddNumber:
  top = top + instruction->number;
  PROGRAM_NEXT;
SubtractNumber:
  top = top - instruction->number;
  PROGRAM_NEXT;
MultiplyNumber:
  top = top * instruction->number;
  PROGRAM_NEXT;
DivideNumber:
  top = top / instruction->number;
  PROGRAM_NEXT;
AddVariable:
  top = top + variable(instruction->index);
  PROGRAM_NEXT;
SubtractVariable:
  top = top - variable(instruction->index);
  PROGRAM_NEXT;
MultiplyVariable:
  top = top * variable(instruction->index);
  PROGRAM_NEXT;
DivideVariable:
  top = top / variable(instruction->index);
  PROGRAM_NEXT;
VariableAddNumber:
  push(Leaf<Op::VariableAddNumber>(*instruction, variables));
  PROGRAM_NEXT;
VariableSubtractNumber:
  push(Leaf<Op::VariableSubtractNumber>(*instruction, variables));
  PROGRAM_NEXT;
VariableMultiplyNumber:
  push(Leaf<Op::VariableMultiplyNumber>(*instruction, variables));
  PROGRAM_NEXT;
VariableDivideNumber:
  push(Leaf<Op::VariableDivideNumber>(*instruction, variables));
  PROGRAM_NEXT;
VariableAddVariable:
  push(Leaf<Op::VariableAddVariable>(*instruction, variables));
  PROGRAM_NEXT;
VariableSubtractVariable:
  push(Leaf<Op::VariableSubtractVariable>(*instruction, variables));
  PROGRAM_NEXT;
VariableMultiplyVariable:
  push(Leaf<Op::VariableMultiplyVariable>(*instruction, variables));
  PROGRAM_NEXT;
VariableDivideVariable:
  push(Leaf<Op::VariableDivideVariable>(*instruction, variables));
  PROGRAM_NEXT;
MultiplyAddNumber:
  top = top * instruction->number;
  top = top + instruction->addend;
  PROGRAM_NEXT;
VariableMultiplyAddNumber:
  push(Leaf<Op::VariableMultiplyAddNumber>(*instruction, variables));
  PROGRAM_NEXT;
Call : {
  const FunctionRegistry::Entry* entry = functions[instruction->index].entry;
  const std::size_t count = instruction->argumentCount;
  if (!entry) ThrowUnknownFunction(_functions[instruction->index]);
  if (count != entry->arity) ThrowWrongCount(entry->name, entry->arity, count);
  // The arguments: the last count - 1 values on the stack, then the top.
  if (count == 0) {
    push(entry->call({}));
  } else {
    // All of the stack in memory for the call, then the two values below the result back.
    *next++ = second;
    *next++ = top;
    next -= count;
    top = entry->call(std::span<const double>(next, count));
    second = *--next;
  }
  PROGRAM_NEXT;
}
VariableTimesVariableMultiplyAddNumber:
  push(Leaf<Op::VariableTimesVariableMultiplyAddNumber>(*instruction, variables));
  PROGRAM_NEXT;
End:
  return top;
#undef PROGRAM_NEXT
}

}  // namespace SimpleExpressionEngine
