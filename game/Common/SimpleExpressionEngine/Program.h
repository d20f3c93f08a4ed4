#pragma once
// A parsed formula compiled for repeated reads: postfix instructions over numbered variable and
// function names, with constant subtrees folded once at compile time. Whoever evaluates it binds
// each name to a slot once (again only when what the names refer to changes), so a read neither
// looks names up, compares text, nor allocates. Evaluation order is the tree's: left operand
// first, arguments left to right, and a failing name throws when its turn comes.
#include <cstddef>
#include <cstdint>
#include <cstring>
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
  static constexpr float kNoDirectValue = 0.0f;
  static constexpr std::uint64_t kWatchedBytes = 0xFF'FFFF'FFFF;  // a watched tag and the byte after it
  static constexpr const void* kNoPointer = nullptr;
  struct Instruction {
    Op op = Op::Number;
    std::uint32_t argumentCount = 0;  // Call; the second variable of the two-variable forms
    std::uint32_t index = 0;          // variables: into VariableNames(); Call: into FunctionNames()
    double number = 0.0;              // Number and the ...Number forms
    double addend = 0.0;              // the ...MultiplyAddNumber forms
  };

  // What a variable read in place reads: a float told by its tag alone, or a float or an int32
  // (which reads as a float first) told by the watched words.
  enum class Cell : std::uint8_t { Float, WatchedFloat, WatchedInt };
  // Where a variable's value comes from. The value is the number at `direct`, read in place,
  // while the 32-bit tag at `tag` holds `directTag` (say, a reference still set to a constant),
  // or, for a watched cell, while the tag holds ~directTag, the byte right after it is 0 (eight
  // bytes are loaded there) and the pointer-sized words at `held` and `heldToo` hold `heldValue`
  // (say, a reference, uncached, still pointing at a live data asset that stores its number);
  // otherwise read(source) gives it. `direct` is read only once the rest holds, so it may point into
  // something that has gone since. A name that cannot be read gets a read function that throws
  // its EvaluationException.
  struct VariableSlot {
    double (*read)(const void* source) = nullptr;
    const void* source = nullptr;
    const void* direct = &kNoDirectValue;
    const void* tag = &kNeverDirect;  // left as is: always read(source)
    std::uint32_t directTag = kNeverDirect + 1;
    Cell cell = Cell::Float;
    const void* held = &kNoPointer;
    const void* heldToo = &kNoPointer;
    const void* heldValue = nullptr;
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
  // Defined here so that a caller runs a one-instruction program (most balance formulas) in line,
  // and keeps the threaded code's stack on its own frame.
  [[nodiscard]] [[gnu::always_inline]] double Run(std::span<const VariableSlot> variables,
                                                  std::span<const FunctionSlot> functions) const {
    // (Raw pointers below: nothing past here needs the spans' sizes.)
    if (_single) [[likely]]
      return RunSingle(variables.data(), functions.data());
    if (_maxDepth + 2 > kStackOnFrame) [[unlikely]]
      return RunDeep(variables.data(), functions.data());
    double stack[kStackOnFrame];
    return Execute(stack, variables.data(), functions.data());
  }
  // Run() for a one-instruction program whose variables are all read in place at the moment,
  // into `value`; false, with `value` left alone, for any other. Nothing it reads has effects, so
  // a false answer leaves only Run() to be called. It calls nothing, so a caller may skip what
  // guards a read that can reach other code.
  [[nodiscard]] [[gnu::always_inline]] bool RunInPlace(std::span<const VariableSlot> variables, double& value) const {
    if (!_single) return false;
    bool inPlace = true;
    const auto read = [&inPlace](const VariableSlot& slot) {
      double number = 0.0;
      inPlace &= ReadInPlace(slot, number);
      return number;
    };
    const double result = DispatchSingle(_code.front(), variables.data(), read, [&] {
      inPlace = false;
      return 0.0;
    });
    if (inPlace) value = result;
    return inPlace;
  }

private:
  friend class ProgramBuilder;
  Program() = default;  // made by ProgramBuilder::Finish only, which closes the code with End

  // Deeper stacks than this (calls with dozens of arguments) take one allocation per read.
  static constexpr std::size_t kStackOnFrame = 64;

  // The value of `slot` read in place into `number`, if it may be now; false otherwise. (A slot
  // takes the same way at every read, so the branches are foreseen.)
  [[gnu::always_inline]] static bool ReadInPlace(const VariableSlot& slot, double& number) {
    std::uint32_t tag;
    std::memcpy(&tag, slot.tag, sizeof tag);
    if (tag == slot.directTag) [[likely]] {
      number = static_cast<double>(*static_cast<const float*>(slot.direct));
      return true;
    }
    if (slot.cell == Cell::Float) return false;
    // The tag and the byte after it in one load; the other three bytes are not looked at.
    std::uint64_t watched;
    std::memcpy(&watched, slot.tag, sizeof watched);
    const auto differs = [&slot](const void* at) {
      std::uintptr_t word;
      std::memcpy(&word, at, sizeof word);
      return word ^ reinterpret_cast<std::uintptr_t>(slot.heldValue);
    };
    const std::uint64_t tagDiffers = (watched & kWatchedBytes) ^ static_cast<std::uint32_t>(~slot.directTag);
    if ((tagDiffers | differs(slot.held) | differs(slot.heldToo)) != 0) return false;
    if (slot.cell == Cell::WatchedInt) {
      std::int32_t whole;
      std::memcpy(&whole, slot.direct, sizeof whole);
      number = static_cast<double>(static_cast<float>(whole));
    } else {
      number = static_cast<double>(*static_cast<const float*>(slot.direct));
    }
    return true;
  }
  [[gnu::always_inline]] static double Read(const VariableSlot& slot) {
    double number;
    if (ReadInPlace(slot, number)) [[likely]]
      return number;
    return slot.read(slot.source);
  }
  template <Op kOp>
  [[gnu::always_inline]] static double Combine(double lhs, double rhs) {
    if constexpr (kOp == Op::Add) {
      return lhs + rhs;
    } else if constexpr (kOp == Op::Subtract) {
      return lhs - rhs;
    } else if constexpr (kOp == Op::Multiply) {
      return lhs * rhs;
    } else {
      static_assert(kOp == Op::Divide);
      return lhs / rhs;
    }
  }
  // What an instruction that takes nothing off the stack pushes, but for Call: the value of a
  // one-instruction program. `read(slot)` gives a variable's value, read in the tree's order
  // (left first); a rounding after each step as written.
  template <Op kOp, class Reader>
  [[gnu::always_inline]] static double Leaf(const Instruction& i, const VariableSlot* v, Reader&& read) {
    constexpr int kVariableNumber = static_cast<int>(kOp) - static_cast<int>(Op::VariableAddNumber);
    constexpr int kVariableVariable = static_cast<int>(kOp) - static_cast<int>(Op::VariableAddVariable);
    constexpr auto kBinary = [](int offset) { return static_cast<Op>(static_cast<int>(Op::Add) + offset); };
    if constexpr (kOp == Op::Number) {
      return i.number;
    } else if constexpr (kOp == Op::Variable) {
      return read(v[i.index]);
    } else if constexpr (kVariableNumber >= 0 && kVariableNumber < 4) {
      return Combine<kBinary(kVariableNumber)>(read(v[i.index]), i.number);
    } else if constexpr (kVariableVariable >= 0 && kVariableVariable < 4) {
      const double lhs = read(v[i.index]);
      return Combine<kBinary(kVariableVariable)>(lhs, read(v[i.argumentCount]));
    } else if constexpr (kOp == Op::VariableMultiplyAddNumber) {
      const double product = read(v[i.index]) * i.number;
      return product + i.addend;
    } else {
      static_assert(kOp == Op::VariableTimesVariableMultiplyAddNumber);
      const double scale = read(v[i.index]);
      const double product = read(v[i.argumentCount]) * i.number;
      const double factor = product + i.addend;
      return scale * factor;
    }
  }
  template <Op kOp>
  [[gnu::always_inline]] static double Leaf(const Instruction& i, const VariableSlot* v) {
    return Leaf<kOp>(i, v, [](const VariableSlot& slot) { return Read(slot); });
  }
  // The value of the one-instruction program `i`, its variables read by `read`, or `otherwise()`
  // for an instruction that is not one of those forms (never, once _single holds).
  template <class Reader, class Otherwise>
  [[gnu::always_inline]] static double DispatchSingle(const Instruction& i, const VariableSlot* v, Reader&& read,
                                                      Otherwise&& otherwise) {
    switch (i.op) {
#define PROGRAM_SINGLE(op) \
  case Op::op:             \
    return Leaf<Op::op>(i, v, read);
      PROGRAM_SINGLE(Number)
      PROGRAM_SINGLE(Variable)
      PROGRAM_SINGLE(VariableAddNumber)
      PROGRAM_SINGLE(VariableSubtractNumber)
      PROGRAM_SINGLE(VariableMultiplyNumber)
      PROGRAM_SINGLE(VariableDivideNumber)
      PROGRAM_SINGLE(VariableAddVariable)
      PROGRAM_SINGLE(VariableSubtractVariable)
      PROGRAM_SINGLE(VariableMultiplyVariable)
      PROGRAM_SINGLE(VariableDivideVariable)
      PROGRAM_SINGLE(VariableMultiplyAddNumber)
      PROGRAM_SINGLE(VariableTimesVariableMultiplyAddNumber)
#undef PROGRAM_SINGLE
      default:
        return otherwise();
    }
  }
  [[gnu::always_inline]] double RunSingle(const VariableSlot* v, const FunctionSlot* f) const {
    return DispatchSingle(
        _code.front(), v, [](const VariableSlot& slot) { return Read(slot); }, [&] { return RunDeep(v, f); });
  }
  // The threaded code over `stack` (room for _maxDepth + 2 values).
  [[nodiscard]] double Execute(double* stack, const VariableSlot* variables, const FunctionSlot* functions) const;
  // Execute() over a stack of its own on the heap.
  [[gnu::noinline]] [[nodiscard]] double RunDeep(const VariableSlot* variables, const FunctionSlot* functions) const;

  std::vector<Instruction> _code;
  std::vector<std::string> _variables;
  std::vector<std::string> _functions;
  std::size_t _maxDepth = 0;
  bool _single = false;  // one instruction that pushes its value, so RunSingle() gives it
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
