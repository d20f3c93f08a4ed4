/*
 * Checks arithmetic expressions from text to number: Parser::Parse turns the text into a tree, and
 * the tree's Eval asks a context for variable values and function calls. TestContext is that
 * context; its journal makes the order of evaluation visible. Syntax errors are expected from
 * Parse, before a context is involved, while unknown names are thrown by the context during Eval.
 * Two tables hold the bulk of the cases, one of values and one of exact error messages, and the
 * single tests cover order, repeated evaluation, letter case and nesting depth.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/Common/SimpleExpressionEngine/EvaluationException.h"
#include "game/Common/SimpleExpressionEngine/IContext.h"
#include "game/Common/SimpleExpressionEngine/Parser.h"
#include "game/Common/SimpleExpressionEngine/SyntaxException.h"

namespace {
using namespace SimpleExpressionEngine;

// Variables from a map; functions max(a, b), neg(x) and count(...) (its number of arguments).
// Remembers the order of every lookup and call.
class TestContext final : public IContext {
public:
  std::map<std::string, double> variables{{"x", 3}, {"y", 4}, {"level", 2}};
  std::vector<std::string> journal;

  double ResolveVariable(const std::string& name) override {
    // Logged before the lookup, so a name that turns out to be unknown is in the journal too.
    journal.push_back(name);
    auto it = variables.find(name);
    if (it == variables.end()) throw EvaluationException("Unknown variable: '" + name + "'");
    return it->second;
  }
  double CallFunction(const std::string& name, std::span<const double> args) override {
    std::string call = name + "(";
    // The cast drops the six decimals std::to_string gives a double, so a call reads "max(2,3)".
    // It also drops fractions: 2.5 would be logged as 2, so journal tests should use whole
    // numbers.
    for (std::size_t i = 0; i < args.size(); ++i) call += (i ? "," : "") + std::to_string(static_cast<int>(args[i]));
    journal.push_back(call + ")");
    // Expressions must pass two arguments to max and one to neg; count takes whatever number
    // arrives.
    if (name == "max") return std::max(args[0], args[1]);
    if (name == "neg") return -args[0];
    if (name == "count") return static_cast<double>(args.size());
    throw EvaluationException("Unknown function: '" + name + "'");
  }
};

double Evaluate(const std::string& text) {
  // A fresh context for each call, so that neither changed variables nor journal entries carry
  // over between cases.
  TestContext ctx;
  return Parser::Parse(text)->Eval(ctx);
}

struct EvalCase {
  std::string text;
  double expected;
};

class ParserEvaluationTest : public ::testing::TestWithParam<EvalCase> {};

TEST_P(ParserEvaluationTest, FollowsPrecedenceAndAssociativity) {
  EXPECT_DOUBLE_EQ(Evaluate(GetParam().text), GetParam().expected) << GetParam().text;
}

// Several rows tell one grouping from another: "8/4/2" is (8/4)/2 = 1, where grouping from the
// right would give 4, and "2-3-4" is -5 rather than 3. In "2--3" the second minus is a sign,
// giving 2-(-3) = 5. In "count(count(1,2))" the inner call returns 2, but the outer one counts a
// single argument and gives 1.
INSTANTIATE_TEST_SUITE_P(Table, ParserEvaluationTest,
                         ::testing::Values(EvalCase{"2+3*4", 14}, EvalCase{"(2+3)*4", 20}, EvalCase{"-2*3", -6},
                                           EvalCase{"2--3", 5}, EvalCase{"+-+2", -2}, EvalCase{"8/4/2", 1},
                                           EvalCase{"2-3-4", -5}, EvalCase{"--2", 2}, EvalCase{"-(2+3)", -5},
                                           EvalCase{"2*-3", -6}, EvalCase{"10-2*3+1", 5}, EvalCase{"1.5 * 4", 6},
                                           EvalCase{".5+5.", 5.5}, EvalCase{"((7))", 7}, EvalCase{"x*y - level", 10},
                                           EvalCase{"max(x, y) * 2", 8}, EvalCase{"max(1+1, 3-2)", 2},
                                           EvalCase{"neg(-x)", 3}, EvalCase{"count(1, 2, 3, 4)", 4},
                                           EvalCase{"count(count(1,2))", 1}, EvalCase{"1 + 0.5 * level", 2},
                                           EvalCase{"-x*-y", 12}));

TEST(ParserTest, DivisionByZeroFollowsFloatingPointRules) {
  EXPECT_EQ(Evaluate("1/0"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Evaluate("-1/0"), -std::numeric_limits<double>::infinity());
  // NaN compares unequal even to itself, so this case needs isnan where the infinities can use
  // EXPECT_EQ.
  EXPECT_TRUE(std::isnan(Evaluate("0/0")));
}

TEST(ParserTest, EvaluatesLeftOperandFirstAndArgumentsInOrder) {
  TestContext ctx;
  (void)Parser::Parse("x - y * max(level, x) + count(y, x)")->Eval(ctx);
  // With x = 3, y = 4 and level = 2: y is read before the arguments of max, as the left operand of
  // the product, and a call is logged after its arguments because they must have values first.
  EXPECT_EQ(ctx.journal, (std::vector<std::string>{"x", "y", "level", "x", "max(2,3)", "y", "x", "count(4,3)"}));
}

TEST(ParserTest, ATreeReadsItsVariablesAnewAtEveryEvaluation) {
  // Parsed before a context exists, so the tree can hold only the name x. The same tree then gives
  // 3*10 and, after the change, 5*10.
  NodePtr tree = Parser::Parse("x * 10");
  TestContext ctx;
  EXPECT_DOUBLE_EQ(tree->Eval(ctx), 30);
  ctx.variables["x"] = 5;
  EXPECT_DOUBLE_EQ(tree->Eval(ctx), 50);
}

TEST(ParserTest, VariableNamesAreCaseSensitive) {
  TestContext ctx;
  EXPECT_DOUBLE_EQ(Parser::Parse("level")->Eval(ctx), 2);
  try {
    (void)Parser::Parse("Level")->Eval(ctx);
    // FAIL records the failure and returns from the test; it does not go through the catch below.
    FAIL() << "no exception";
  } catch (const EvaluationException& e) {
    EXPECT_STREQ(e.what(), "Unknown variable: 'Level'");
  }
}

struct SyntaxCase {
  std::string text;
  std::string message;
};

class ParserSyntaxErrorTest : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(ParserSyntaxErrorTest, ReportsTheExactMessage) {
  try {
    (void)Parser::Parse(GetParam().text);
    FAIL() << "no exception for \"" << GetParam().text << "\"";
  } catch (const SyntaxException& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message) << GetParam().text;
  }
}

// The same mistake is reported by where it stands: a second number gives "Missing close
// parenthesis" in "(1 2)" but "Unexpected characters" in "2 3". "f()" fails because an argument
// must follow the open parenthesis. "1e5" has no exponent form: it is the number 1 followed by the
// name e5, which is left over at the end.
INSTANTIATE_TEST_SUITE_P(
    Table, ParserSyntaxErrorTest,
    ::testing::Values(SyntaxCase{"f()", "Unexpect token: CloseParens"}, SyntaxCase{"", "Unexpect token: EOF"},
                      SyntaxCase{"   ", "Unexpect token: EOF"}, SyntaxCase{"2+", "Unexpect token: EOF"},
                      SyntaxCase{"*2", "Unexpect token: Multiply"}, SyntaxCase{"f(1,)", "Unexpect token: CloseParens"},
                      SyntaxCase{"(,1)", "Unexpect token: Comma"}, SyntaxCase{"()", "Unexpect token: CloseParens"},
                      SyntaxCase{"(1+2", "Missing close parenthesis"},
                      SyntaxCase{"f(1, 2", "Missing close parenthesis"},
                      SyntaxCase{"((1)", "Missing close parenthesis"}, SyntaxCase{"(1 2)", "Missing close parenthesis"},
                      SyntaxCase{"2 3", "Unexpected characters at end of expression"},
                      SyntaxCase{"1e5", "Unexpected characters at end of expression"},
                      SyntaxCase{"(1))", "Unexpected characters at end of expression"},
                      SyntaxCase{"x y", "Unexpected characters at end of expression"},
                      SyntaxCase{"1 # 2", "Unexpected character: '#'"}, SyntaxCase{"1.2.3", "Invalid number: '1.2.3'"},
                      SyntaxCase{".", "Invalid number: '.'"}));

TEST(ParserTest, DeepNestingIsRefusedInsteadOfExhaustingTheStack) {
  const int depth = Parser::MaxNesting;
  // The limit is inclusive: exactly MaxNesting parentheses still parse, and one more is refused.
  EXPECT_DOUBLE_EQ(Evaluate(std::string(depth, '(') + "1" + std::string(depth, ')')), 1);
  EXPECT_THROW((void)Parser::Parse(std::string(depth + 1, '(') + "1" + std::string(depth + 1, ')')), SyntaxException);
  // Each leading minus nests like a parenthesis does, so a long run of them hits the same limit.
  EXPECT_THROW((void)Parser::Parse(std::string(100000, '-') + "1"), SyntaxException);
  // Leading '+' are skipped without nesting.
  EXPECT_DOUBLE_EQ(Evaluate(std::string(100000, '+') + "1"), 1);
}

}  // namespace
