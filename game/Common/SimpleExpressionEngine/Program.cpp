#include "game/Common/SimpleExpressionEngine/Program.h"

#include <algorithm>
#include <array>

#include "game/Common/SimpleExpressionEngine/EvaluationException.h"
#include "game/Common/SimpleExpressionEngine/Node.h"

namespace SimpleExpressionEngine {
namespace {

// Deeper stacks than this (calls with dozens of arguments) take one allocation per read.
constexpr std::size_t kStackOnFrame = 64;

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
  // A number on the left of + or *: the same sum or product with the operands swapped (exact in
  // floating point), and reading a number has no effects to keep in order.
  if ((op == Op::Add || op == Op::Multiply) && rhsStart == lhsStart + 1 && _code[lhsStart].op == Op::Number &&
      _code.back().op != Op::Number) {
    const Program::Instruction number = _code[lhsStart];
    _code.erase(_code.begin() + static_cast<std::ptrdiff_t>(lhsStart));
    --_depth;
    _code.push_back(number);
    ++_depth;
  }
  // A subtree that ends in a push is that push alone, so the last two pushes are the operands.
  const std::size_t size = _code.size();
  const bool rhsNumber = size >= 1 && _code[size - 1].op == Op::Number;
  // Both operands known: the same operation in the same precision now instead of at every read.
  if (rhsNumber && size >= 2 && _code[size - 2].op == Op::Number) {
    const double rhs = _code.back().number;
    _code.pop_back();
    _code.back().number = Apply(op, _code.back().number, rhs);
    --_depth;
    return;
  }
  // A right operand that is a number or a variable rides on the operation: one step, not two.
  const int offset = static_cast<int>(op) - static_cast<int>(Op::Add);
  if (rhsNumber) {
    _code.back().op = static_cast<Op>(static_cast<int>(Op::AddNumber) + offset);
    --_depth;
    return;
  }
  if (size >= 1 && _code[size - 1].op == Op::Variable) {
    _code.back().op = static_cast<Op>(static_cast<int>(Op::AddVariable) + offset);
    --_depth;
    return;
  }
  Push({.op = op}, -1);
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
  Program program;
  program._code = std::move(_code);
  program._variables = std::move(_variables);
  program._functions = std::move(_functions);
  program._maxDepth = static_cast<std::size_t>(_maxDepth);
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

double Program::Run(std::span<const VariableSlot> variables, std::span<const FunctionSlot> functions) const {
  if (_maxDepth < kStackOnFrame) {
    std::array<double, kStackOnFrame> stack;
    return RunOn(stack.data(), variables, functions);
  }
  std::vector<double> stack(_maxDepth + 1);
  return RunOn(stack.data(), variables, functions);
}

// The top of the stack is kept in `top`; below it, `stack` up to `next`. The first push saves a
// meaningless `top`, so the stack holds one value more than the program's depth.
double Program::RunOn(double* stack, std::span<const VariableSlot> variables,
                      std::span<const FunctionSlot> functions) const {
  double* next = stack;
  double top = 0.0;
  const auto read = [&](const Instruction& instruction) {
    const VariableSlot& slot = variables[instruction.index];
    return slot.read(slot.source);
  };
  for (const Instruction& instruction : _code) {
    switch (instruction.op) {
      case Op::Number:
        *next++ = top;
        top = instruction.number;
        break;
      case Op::Variable: {
        const double value = read(instruction);
        *next++ = top;
        top = value;
        break;
      }
      case Op::Add:
        top = *--next + top;
        break;
      case Op::Subtract:
        top = *--next - top;
        break;
      case Op::Multiply:
        top = *--next * top;
        break;
      case Op::Divide:
        top = *--next / top;
        break;
      case Op::Negate:
        top = -top;
        break;
      case Op::AddNumber:
        top = top + instruction.number;
        break;
      case Op::SubtractNumber:
        top = top - instruction.number;
        break;
      case Op::MultiplyNumber:
        top = top * instruction.number;
        break;
      case Op::DivideNumber:
        top = top / instruction.number;
        break;
      case Op::AddVariable:
        top = top + read(instruction);
        break;
      case Op::SubtractVariable:
        top = top - read(instruction);
        break;
      case Op::MultiplyVariable:
        top = top * read(instruction);
        break;
      case Op::DivideVariable:
        top = top / read(instruction);
        break;
      case Op::Call: {
        const FunctionRegistry::Entry* entry = functions[instruction.index].entry;
        const std::size_t count = instruction.argumentCount;
        if (!entry) ThrowUnknownFunction(_functions[instruction.index]);
        if (count != entry->arity) ThrowWrongCount(entry->name, entry->arity, count);
        // The arguments: the last count - 1 values on the stack, then the top.
        if (count == 0) {
          *next++ = top;
          top = entry->call({});
          break;
        }
        *next = top;
        next -= count - 1;
        top = entry->call(std::span<const double>(next, count));
        break;
      }
    }
  }
  return top;
}

}  // namespace SimpleExpressionEngine
