#pragma once
// A parsed formula compiled for repeated reads: postfix instructions over numbered variable and
// function names, with constant subtrees folded once at compile time. Whoever evaluates it binds
// each name to a slot once (again only when what the names refer to changes), so a read neither
// looks names up, compares text, nor allocates. Evaluation order is the tree's: left operand
// first, arguments left to right, and a failing name throws when its turn comes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/Common/SimpleExpressionEngine/FunctionRegistry.h"

namespace SimpleExpressionEngine {

class Node;

class Program {
public:
  // Number and Variable push; the operations take their operands off the stack. The ...Number and
  // ...Variable forms take their right operand from the instruction itself (a folded push).
  enum class Op : std::uint8_t {
    Number,
    Variable,
    Add,
    Subtract,
    Multiply,
    Divide,
    Negate,
    Call,
    AddNumber,
    SubtractNumber,
    MultiplyNumber,
    DivideNumber,
    AddVariable,
    SubtractVariable,
    MultiplyVariable,
    DivideVariable,
  };
  struct Instruction {
    Op op = Op::Number;
    std::uint32_t argumentCount = 0;  // Call
    std::uint32_t index = 0;          // Variable: into VariableNames(); Call: into FunctionNames()
    double number = 0.0;              // Number
  };

  // Where a variable's value comes from: read(source) at each read. A name that cannot be read
  // gets a read function that throws its EvaluationException.
  struct VariableSlot {
    double (*read)(const void* source) = nullptr;
    const void* source = nullptr;
  };
  // The registry entry a call name stands for; none for an unknown function.
  struct FunctionSlot {
    const FunctionRegistry::Entry* entry = nullptr;
  };

  [[nodiscard]] static Program Compile(const Node& root);

  [[nodiscard]] const std::vector<std::string>& VariableNames() const noexcept { return _variables; }
  [[nodiscard]] const std::vector<std::string>& FunctionNames() const noexcept { return _functions; }
  [[nodiscard]] const std::vector<Instruction>& Code() const noexcept { return _code; }
  // The value when the whole formula folded to one number.
  [[nodiscard]] bool IsConstant() const noexcept { return _code.size() == 1 && _code[0].op == Op::Number; }

  // Each function name bound to the registry's entry of that name.
  [[nodiscard]] std::vector<FunctionSlot> BindFunctions(const FunctionRegistry& registry) const;

  // `variables` and `functions` are indexed like VariableNames() and FunctionNames(). Throws what
  // a slot throws, and EvaluationException for an unknown function or a wrong argument count.
  [[nodiscard]] double Run(std::span<const VariableSlot> variables, std::span<const FunctionSlot> functions) const;

private:
  friend class ProgramBuilder;
  [[nodiscard]] double RunOn(double* stack, std::span<const VariableSlot> variables,
                             std::span<const FunctionSlot> functions) const;

  std::vector<Instruction> _code;
  std::vector<std::string> _variables;
  std::vector<std::string> _functions;
  std::size_t _maxDepth = 0;
};

// Appends a Program's instructions as a tree is walked in evaluation order, folding as it goes.
class ProgramBuilder {
public:
  using Op = Program::Op;
  void Number(double number);
  void Variable(const std::string& name);
  // `lhsStart` and `rhsStart`: Size() before each operand was appended.
  void Binary(Op op, std::size_t lhsStart, std::size_t rhsStart);
  [[nodiscard]] std::size_t Size() const noexcept { return _code.size(); }
  void Negate();
  void Call(const std::string& name, std::size_t argumentCount);
  [[nodiscard]] Program Finish() &&;

private:
  void Push(Program::Instruction instruction, int stackChange);
  std::vector<Program::Instruction> _code;
  std::vector<std::string> _variables;
  std::vector<std::string> _functions;
  int _depth = 0;
  int _maxDepth = 0;
};

}  // namespace SimpleExpressionEngine
