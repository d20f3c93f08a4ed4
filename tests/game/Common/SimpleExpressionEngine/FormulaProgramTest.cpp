/*
 * Checks that a compiled formula gives what evaluating its parsed tree gives, to the last bit and
 * with the same function calls in the same order. A formula is parsed, compiled to a Program,
 * bound to one slot per variable name and to its functions, then run; the tree is evaluated
 * through a context as the reference. Later tests cover the shortcut that reads a variable's value
 * straight from memory while its watched words are unchanged, and its fallback to the slot's read
 * function. The instruction counts are part of the checks, so a change in how constants are folded
 * shows up here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/Common/SimpleExpressionEngine/EvaluationException.h"
#include "game/Common/SimpleExpressionEngine/FunctionRegistry.h"
#include "game/Common/SimpleExpressionEngine/IContext.h"
#include "game/Common/SimpleExpressionEngine/Parser.h"
#include "game/Common/SimpleExpressionEngine/Program.h"

namespace {
using namespace SimpleExpressionEngine;

// 3.7 and -0.3 have no exact binary form, so a changed order of operations can show up in the last
// bits.
std::map<std::string, double> Variables() {
  return {{"x", 3.7}, {"y", -0.3}, {"level", 7}};
}

// The functions keep the journal's address, so it has to outlive the registry. They log their name
// on each call, which lets two runs be compared by their calls as well as their results.
FunctionRegistry Functions(std::vector<std::string>* journal) {
  FunctionRegistry registry;
  registry.Add("max", 2, [journal](std::span<const double> a) {
    journal->push_back("max");
    return std::max(a[0], a[1]);
  });
  registry.Add("sum", 3, [journal](std::span<const double> a) {
    journal->push_back("sum");
    return a[0] + a[1] + a[2];
  });
  return registry;
}

// The tree evaluated by name, as formulas were read before they were compiled.
class MapContext final : public IContext {
public:
  std::map<std::string, double> variables = Variables();
  std::vector<std::string> journal;
  // Points at this object's own journal; a copied context would go on logging to the original's.
  FunctionRegistry functions = Functions(&journal);
  double ResolveVariable(const std::string& name) override { return variables.at(name); }
  double CallFunction(const std::string& name, std::span<const double> arguments) override {
    // The result of the lookup is used unchecked, so the formulas given to this context may name
    // registered functions only.
    return functions.Find(name)->call(arguments);
  }
};

// The read function of a slot: source has to point to a double that is still alive when the
// program runs.
double ReadDouble(const void* source) {
  return *static_cast<const double*>(source);
}

struct Bound {
  std::map<std::string, double> variables = Variables();
  std::vector<std::string> journal;
  FunctionRegistry functions = Functions(&journal);
  std::vector<Program::VariableSlot> variableSlots;
  std::vector<Program::FunctionSlot> functionSlots;

  double Run(const Program& program) {
    variableSlots.clear();
    // Slots are matched to variables by position, in the order of VariableNames(), and so are
    // rebuilt for each program. Addresses of map elements stay valid while the map lives.
    for (const std::string& name : program.VariableNames()) variableSlots.push_back({&ReadDouble, &variables.at(name)});
    functionSlots = program.BindFunctions(functions);
    return program.Run(variableSlots, functionSlots);
  }
};

// Compares bytes because == calls 0.0 and -0.0 equal and a NaN unequal to itself, and both would
// hide or invent differences here.
bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(FormulaProgramTest, GivesTheTreesResultsBitForBitWithConstantsFolded) {
  struct Case {
    const char* text;
    std::size_t instructions;  // after folding constants and operands into the operations
  };
  // Folding must not regroup: x*(2*3) is one multiplication by 6, but x*2*3 means (x*2)*3 and
  // keeps two steps, since a single product could round differently.
  for (const Case& c :
       {Case{"2+3*4", 1}, Case{"-(0.1+0.2)*3", 1}, Case{"1/0 - 2", 1}, Case{"-0", 1},
        Case{"x*level*1.15+max(level, 2)", 6}, Case{"x*(2*3)", 1}, Case{"x*2*3", 2}, Case{"-x - -y / 0.7", 4},
        Case{"sum(1, x, 2*4) / 3", 5}, Case{"max(1+1, 3-2) - level", 4}, Case{"0.1 * 0.2 * x + (1 / 3)", 1},
        Case{"2 * (x + 1)", 2}, Case{"0.5 + 0.5 * level", 1}, Case{"3 - x * 2", 3}, Case{"1 / max(x, y)", 5},
        // Signs folded into a number: -0 must stay -0.
        Case{"-(x - x) * 2", 2}, Case{"(x - x) * -2", 2}, Case{"-x / -0.5", 1},
        Case{"-(x - y) * -(2 / 4) + y * 0.25", 4},
        // A base scaled by a linear factor, in either order of the factor's terms.
        Case{"x * (0.5 + 0.5 * level)", 1}, Case{"x * (level * 0.1 + 1)", 1}, Case{"x * (y * 3 - 1)", 4},
        Case{"y / x - level / 4 * x", 4}, Case{"x * y + y * x * level", 4}}) {
    const NodePtr tree = Parser::Parse(c.text);
    MapContext context;
    // The tree's own result is the reference, so the table needs no expected values.
    const double expected = tree->Eval(context);
    const Program program = Program::Compile(*tree);
    Bound bound;
    EXPECT_TRUE(SameBits(bound.Run(program), expected)) << c.text;
    EXPECT_EQ(program.Code().size(), c.instructions) << c.text;
    EXPECT_EQ(bound.journal, context.journal) << c.text;  // the same calls in the same order
  }
}

TEST(FormulaProgramTest, NamesFailWhenTheirTurnComesAfterWhatIsLeftOfThem) {
  // Two calls here are wrong: nope is unknown and sum takes three arguments, not two. The error
  // must be about nope, whose turn comes first.
  const Program program = Program::Compile(*Parser::Parse("max(1, 2) + nope(3) + sum(1, 2)"));
  Bound bound;
  try {
    (void)bound.Run(program);
    FAIL() << "no exception";
  } catch (const EvaluationException& e) {
    EXPECT_STREQ(e.what(), "Unknown function: 'nope'");
  }
  // max has already run, so the unknown name did not fail while the functions were being bound,
  // and sum was not reached.
  EXPECT_EQ(bound.journal, std::vector<std::string>{"max"});

  const Program wrongCount = Program::Compile(*Parser::Parse("max(1)"));
  EXPECT_THROW((void)bound.Run(wrongCount), EvaluationException);
}

TEST(FormulaProgramTest, ReadsInPlaceOnlyOneStepProgramsWhoseVariablesAreAllInPlace) {
  // Values in place while their tags say so; otherwise read from the doubles.
  const std::uint32_t inPlace = 7;
  std::uint32_t xTag = inPlace, yTag = inPlace;
  // The values in place differ from the doubles behind read, so a result shows where each variable
  // was taken from.
  const float xInPlace = 2.0f, yInPlace = 3.0f;
  const double xRead = 10.0, yRead = 20.0;
  const std::vector<Program::VariableSlot> slots{
      {.read = &ReadDouble, .source = &xRead, .direct = &xInPlace, .tag = &xTag, .directTag = inPlace},
      {.read = &ReadDouble, .source = &yRead, .direct = &yInPlace, .tag = &yTag, .directTag = inPlace}};
  const Program oneStep = Program::Compile(*Parser::Parse("x * (0.5 + 0.5 * y)"));
  ASSERT_EQ(oneStep.Code().size(), 1u);
  double value = -1.0;
  // 2 * (0.5 + 0.5 * 3) = 4, from the floats in place.
  EXPECT_TRUE(oneStep.RunInPlace(slots, value));
  EXPECT_EQ(value, 4.0);
  // Moves one tag at a time. RunInPlace() must then refuse and leave value alone, while Run()
  // falls back for that variable only: 10 * (0.5 + 0.5 * 3) = 20 with x read, 2 * (0.5 + 0.5 * 20)
  // = 21 with y read.
  for (std::uint32_t* tag : {&xTag, &yTag}) {
    *tag = inPlace + 1;
    value = -1.0;
    EXPECT_FALSE(oneStep.RunInPlace(slots, value));
    EXPECT_EQ(value, -1.0);
    EXPECT_EQ(oneStep.Run(slots, {}), tag == &xTag ? 20.0 : 21.0);
    *tag = inPlace;
  }
  // More than one step, or a call: never in place, whatever the slots say.
  FunctionRegistry registry;
  registry.Add("twice", 1, [](std::span<const double> a) { return 2.0 * a[0]; });
  for (const char* text : {"x * 2 * 3", "twice(x)"}) {
    const Program program = Program::Compile(*Parser::Parse(text));
    EXPECT_FALSE(program.RunInPlace(slots, value)) << text;
    EXPECT_EQ(value, -1.0) << text;
    // Run() still takes x from its place, 2: 2 * 2 * 3 = 12, and twice(2) = 4.
    EXPECT_EQ(program.Run(slots, program.BindFunctions(registry)), text[0] == 'x' ? 12.0 : 4.0) << text;
  }
}

TEST(FormulaProgramTest, ReadsInPlaceOnlyWhileEveryWatchedWordHoldsWhatItHeld) {
  // x reads an int32 in place (as a float first, so 2^24 + 1 reads as 2^24), y a float; each
  // watched word of x, changed alone, sends both the in-place and the threaded read to read().
  const std::uint32_t inPlace = 3;
  // The flag comes right after the tag and shares its four bytes with the ignored ones, so the
  // test can tell a check of the flag alone from one that reads too far.
  struct Watched {
    std::uint32_t tag = 3;
    std::uint8_t flag = 0;
    std::uint8_t ignored[3] = {};
  } watched;
  int owner = 0, other = 0;
  const void* first = &owner;
  const void* second = &owner;
  // 2^24 + 1 has no float form and becomes 16777216, so adding y's 0.5 gives 16777216.5.
  const std::int32_t xInPlace = 16777217;
  const float yInPlace = 0.5f;
  const double xRead = 10.0, yRead = 20.0;
  const std::vector<Program::VariableSlot> slots{
      {.read = &ReadDouble,
       .source = &xRead,
       .direct = &xInPlace,
       .tag = &watched,
       .directTag = ~inPlace,
       .cell = Program::Cell::WatchedInt,
       .held = &first,
       .heldToo = &second,
       .heldValue = &owner},
      {.read = &ReadDouble, .source = &yRead, .direct = &yInPlace, .tag = &watched.tag, .directTag = inPlace}};
  FunctionRegistry registry;
  registry.Add("id", 1, [](std::span<const double> a) { return a[0]; });
  const Program oneStep = Program::Compile(*Parser::Parse("x + y"));
  // The call keeps this from being a one-step program, so x goes through the threaded read while
  // the formula's value stays the same.
  const Program threaded = Program::Compile(*Parser::Parse("id(x) + y"));
  const auto functions = threaded.BindFunctions(registry);
  const auto expectInPlace = [&](const char* what) {
    double value = -1.0;
    EXPECT_TRUE(oneStep.RunInPlace(slots, value)) << what;
    EXPECT_EQ(value, 16777216.5) << what;
    EXPECT_EQ(threaded.Run(slots, functions), 16777216.5) << what;
  };
  expectInPlace("as bound");
  watched.ignored[0] = watched.ignored[2] = 0xFF;  // not watched
  expectInPlace("bytes past the flag");

  // The changes are plain function pointers, so the lambdas capture nothing and get all they may
  // alter as arguments.
  struct Change {
    const char* what;
    void (*apply)(Watched& watched, const void*& first, const void*& second, const void* other);
  };
  const Change changes[] = {
      {"flag", [](Watched& w, const void*&, const void*&, const void*) { w.flag = 1; }},
      {"first", [](Watched&, const void*& a, const void*&, const void* o) { a = o; }},
      {"second", [](Watched&, const void*&, const void*& b, const void* o) { b = o; }},
      {"second cleared", [](Watched&, const void*&, const void*& b, const void*) { b = nullptr; }},
  };
  for (const Change& change : changes) {
    change.apply(watched, first, second, &other);
    double value = -1.0;
    EXPECT_FALSE(oneStep.RunInPlace(slots, value)) << change.what;
    EXPECT_EQ(value, -1.0) << change.what;
    // Only x falls back: 10 from its double plus 0.5 still in place for y.
    EXPECT_EQ(oneStep.Run(slots, {}), 10.5) << change.what;
    EXPECT_EQ(threaded.Run(slots, functions), 10.5) << change.what;
    // Everything is put back, so the next change is again the only one.
    watched.flag = 0;
    first = second = &owner;
  }
  // The tag moved: read() for x; y, a plain slot on the same tag, too.
  watched.tag = inPlace + 1;
  // Both slots depend on this tag, so both fall back: 10 + 20.
  EXPECT_EQ(threaded.Run(slots, functions), 30.0);
}

TEST(FormulaProgramTest, ManyArgumentsStillEvaluate) {
  // Deeper than the evaluation stack kept on the frame.
  std::string text = "count(";
  for (int i = 0; i < 100; ++i) text += (i ? ", x" : "x");
  text += ")";
  FunctionRegistry registry;
  // Adds the number of arguments to their sum, so a lost argument and a wrong value both show: 100
  // * 0.5 + 100 = 150.
  registry.Add("count", 100, [](std::span<const double> a) {
    double total = 0.0;
    for (double v : a) total += v;
    return total + static_cast<double>(a.size());
  });
  const Program program = Program::Compile(*Parser::Parse(text));
  const double x = 0.5;
  // One slot serves all hundred uses of x, since slots go by name and not by use.
  const std::vector<Program::VariableSlot> slots{{&ReadDouble, &x}};
  EXPECT_DOUBLE_EQ(program.Run(slots, program.BindFunctions(registry)), 150.0);
}

}  // namespace
