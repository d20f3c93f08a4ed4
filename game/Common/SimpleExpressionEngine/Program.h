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
  // ...Variable forms take their right operand from the instruction itself (a folded push). The
  // Variable...Number and Variable...Variable forms push `variable op operand` in one step.
  // MultiplyAddNumber computes (top * number) + addend, rounding after each step as written;
  // VariableMultiplyAddNumber pushes (variable * number) + addend, and
  // VariableTimesVariableMultiplyAddNumber pushes variable * ((variable2 * number) + addend), its
  // second variable in argumentCount.
  // Each group of four lists Add, Subtract, Multiply and Divide in that order.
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
    VariableAddNumber,
    VariableSubtractNumber,
    VariableMultiplyNumber,
    VariableDivideNumber,
    VariableAddVariable,
    VariableSubtractVariable,
    VariableMultiplyVariable,
    VariableDivideVariable,
    MultiplyAddNumber,
    VariableMultiplyAddNumber,
    VariableTimesVariableMultiplyAddNumber,
    End,  // closes every program, so running needs no count
  };
  static constexpr std::uint32_t kNeverDirect = 0;
  struct Instruction {
    Op op = Op::Number;
    std::uint32_t argumentCount = 0;  // Call; the second variable of the two-variable forms
    std::uint32_t index = 0;          // variables: into VariableNames(); Call: into FunctionNames()
    double number = 0.0;              // Number and the ...Number forms
    double addend = 0.0;              // the ...MultiplyAddNumber forms
  };

  // Where a variable's value comes from. While the 32-bit tag at `tag` holds `directTag` (say, a
  // reference still set to a constant), the value is the float at `direct`, read in place;
  // otherwise read(source) gives it. A name that cannot be read gets a read function that throws
  // its EvaluationException.
  struct VariableSlot {
    double (*read)(const void* source) = nullptr;
    const void* source = nullptr;
    const float* direct = nullptr;
    const void* tag = &kNeverDirect;  // left as is: always read(source)
    std::uint32_t directTag = kNeverDirect + 1;
  };
  // The registry entry a call name stands for; none for an unknown function.
  struct FunctionSlot {
    const FunctionRegistry::Entry* entry = nullptr;
  };

  [[nodiscard]] static Program Compile(const Node& root);

  [[nodiscard]] const std::vector<std::string>& VariableNames() const noexcept { return _variables; }
  [[nodiscard]] const std::vector<std::string>& FunctionNames() const noexcept { return _functions; }
  // The instructions, without the End that closes them.
  [[nodiscard]] std::span<const Instruction> Code() const noexcept {
    return {_code.data(), _code.empty() ? 0 : _code.size() - 1};
  }
  // The value when the whole formula folded to one number.
  [[nodiscard]] bool IsConstant() const noexcept { return _code.size() == 2 && _code[0].op == Op::Number; }

  // Each function name bound to the registry's entry of that name.
  [[nodiscard]] std::vector<FunctionSlot> BindFunctions(const FunctionRegistry& registry) const;

  // `variables` and `functions` are indexed like VariableNames() and FunctionNames(). Throws what
  // a slot throws, and EvaluationException for an unknown function or a wrong argument count.
  [[nodiscard]] double Run(std::span<const VariableSlot> variables, std::span<const FunctionSlot> functions) const;

private:
  friend class ProgramBuilder;
  Program() = default;  // made by ProgramBuilder::Finish only, which closes the code with End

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
  // Folds what the operation's operands allow; false when it must be appended as it is.
  bool Fuse(Op op, std::size_t lhsStart, std::size_t rhsStart);
  std::vector<Program::Instruction> _code;
  std::vector<std::string> _variables;
  std::vector<std::string> _functions;
  int _depth = 0;
  int _maxDepth = 0;
};

}  // namespace SimpleExpressionEngine
