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

void ProgramBuilder::Binary(Op op) {
  // Both operands known: the same operation in the same precision now instead of at every read.
  if (_code.size() >= 2 && _code[_code.size() - 1].op == Op::Number && _code[_code.size() - 2].op == Op::Number) {
    const double rhs = _code.back().number;
    _code.pop_back();
    _code.back().number = Apply(op, _code.back().number, rhs);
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
  if (_maxDepth <= kStackOnFrame) {
    std::array<double, kStackOnFrame> stack;
    return RunOn(stack.data(), variables, functions);
  }
  std::vector<double> stack(_maxDepth);
  return RunOn(stack.data(), variables, functions);
}

double Program::RunOn(double* stack, std::span<const VariableSlot> variables,
                      std::span<const FunctionSlot> functions) const {
  double* top = stack;  // one past the last value
  for (const Instruction& instruction : _code) {
    switch (instruction.op) {
      case Op::Number:
        *top++ = instruction.number;
        break;
      case Op::Variable: {
        const VariableSlot& slot = variables[instruction.index];
        *top++ = slot.read(slot.source);
        break;
      }
      case Op::Add:
        --top;
        top[-1] = top[-1] + top[0];
        break;
      case Op::Subtract:
        --top;
        top[-1] = top[-1] - top[0];
        break;
      case Op::Multiply:
        --top;
        top[-1] = top[-1] * top[0];
        break;
      case Op::Divide:
        --top;
        top[-1] = top[-1] / top[0];
        break;
      case Op::Negate:
        top[-1] = -top[-1];
        break;
      case Op::Call: {
        const FunctionRegistry::Entry* entry = functions[instruction.index].entry;
        const std::size_t count = instruction.argumentCount;
        if (!entry) ThrowUnknownFunction(_functions[instruction.index]);
        if (count != entry->arity) ThrowWrongCount(entry->name, entry->arity, count);
        top -= count;
        *top = entry->call(std::span<const double>(top, count));
        ++top;
        break;
      }
    }
  }
  return top[-1];
}

}  // namespace SimpleExpressionEngine
