/*
 * Checks how formulas read a game object through ReflectionContext: a name is tried as a field of
 * the target first and then in its optional dictionary, and calls go to the target's
 * FunctionRegistry. Target is a small hand-written object with one of each kind of member, and
 * FailureOf turns an evaluation into its error text so that the cases read as one line each. The
 * last test covers the registry alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "game/Common/SimpleExpressionEngine/EvaluationException.h"
#include "game/Common/SimpleExpressionEngine/FunctionRegistry.h"
#include "game/Common/SimpleExpressionEngine/IFormulaTarget.h"
#include "game/Common/SimpleExpressionEngine/Parser.h"
#include "game/Common/SimpleExpressionEngine/ReflectionContext.h"

namespace {
using namespace SimpleExpressionEngine;

// A target with one public number field "speed", one text field "label", an optional dictionary
// and one registered operation "twice".
class Target final : public IFormulaTarget {
public:
  double speed = 2.5;
  bool hasDictionary = true;
  // "speed" is here as well as in a field, with different values (100 and 2.5), so a result shows
  // which of the two was read.
  std::map<std::string, double> variables{{"lvl", 4}, {"speed", 100}};
  FunctionRegistry functions;

  Target() {
    functions.Add("twice", 1, [](std::span<const double> a) { return a[0] * 2; });
  }
  FieldKind FindField(std::string_view name, double& number) const override {
    if (name == "speed") {
      number = speed;
      return FieldKind::Number;
    }
    // Other means the name exists but has no number to give; number is left untouched. The
    // dictionary's own name is answered this way too, so a formula cannot read the dictionary
    // itself as a value.
    if (name == "label" || name == ReflectionContext::Variables) return FieldKind::Other;
    return FieldKind::None;
  }
  bool HasVariables() const override { return hasDictionary; }
  std::optional<double> FindVariable(const std::string& name) const override {
    auto it = variables.find(name);
    return it == variables.end() ? std::nullopt : std::optional<double>(it->second);
  }
  const FunctionRegistry& Functions() const override { return functions; }
};

std::string FailureOf(const std::string& text, const Target& target) {
  // The context is made anew for each call, after the test may have changed the target. A
  // SyntaxException is not caught here, so a mistyped formula fails the test instead of being
  // returned as text.
  ReflectionContext ctx(target);
  try {
    (void)Parser::Parse(text)->Eval(ctx);
  } catch (const EvaluationException& e) {
    return e.what();
  }
  return "no exception";
}

TEST(ReflectionContextTest, NumberFieldsComeBeforeTheDictionary) {
  Target target;
  ReflectionContext ctx(target);
  EXPECT_DOUBLE_EQ(ctx.ResolveVariable("speed"), 2.5);
  EXPECT_DOUBLE_EQ(ctx.ResolveVariable("lvl"), 4);
  // twice(4) + 2.5 = 10.5; with the dictionary's speed it would be 108.
  EXPECT_DOUBLE_EQ(Parser::Parse("twice(lvl) + speed")->Eval(ctx), 10.5);
}

TEST(ReflectionContextTest, UnknownVariablesNameTheMissingVariable) {
  Target target;
  ReflectionContext ctx(target);
  try {
    (void)ctx.ResolveVariable("level");
    FAIL() << "no exception";
  } catch (const EvaluationException& e) {
    EXPECT_STREQ(e.what(), "Unknown variable: 'level'");
    // The bare name also travels as data on the exception, so a handler need not cut it out of the
    // message.
    EXPECT_EQ(e.Data().at("UnknownVariable"), "level");
  }
  // Without a dictionary the message gains a second sentence that says so. Number fields do not
  // depend on it, so "speed" still evaluates.
  target.hasDictionary = false;
  EXPECT_EQ(FailureOf("level", target), "Unknown variable: 'level'. Dictionary: 'variables' is not defined.");
  EXPECT_EQ(FailureOf("speed", target), "no exception");
}

TEST(ReflectionContextTest, FieldsThatAreNotNumbersCannotBeRead) {
  Target target;
  EXPECT_EQ(FailureOf("label", target), "Variable 'label' is a field that does not hold a number");
  EXPECT_EQ(FailureOf("variables", target), "Variable 'variables' is a field that does not hold a number");
}

TEST(ReflectionContextTest, OnlyRegisteredOperationsCanBeCalledWithTheirArity) {
  Target target;
  // FindField is a real method of Target, yet only names added to the registry can be called.
  EXPECT_EQ(FailureOf("FindField(1)", target), "Unknown function: 'FindField'");
  EXPECT_EQ(FailureOf("Twice(1)", target), "Unknown function: 'Twice'");
  EXPECT_EQ(FailureOf("twice(1, 2)", target), "Function 'twice' takes 1 argument(s), got 2");
  EXPECT_EQ(FailureOf("twice(3)", target), "no exception");
}

TEST(FunctionRegistryTest, ALaterEntryReplacesOneOfTheSameName) {
  FunctionRegistry registry;
  registry.Add("f", 1, [](std::span<const double>) { return 1.0; });
  registry.Add("g", 0, [](std::span<const double>) { return 2.0; });
  // The later "f" takes over both arity (1 becomes 2) and function (1.0 becomes 3.0), and Names
  // lists "f" once, so replacing adds no second entry.
  registry.Add("f", 2, [](std::span<const double>) { return 3.0; });
  ASSERT_NE(registry.Find("f"), nullptr);
  EXPECT_EQ(registry.Find("f")->arity, 2u);
  EXPECT_DOUBLE_EQ(registry.Find("f")->call({}), 3.0);
  EXPECT_EQ(registry.Find("h"), nullptr);
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"f", "g"}));
}

}  // namespace
