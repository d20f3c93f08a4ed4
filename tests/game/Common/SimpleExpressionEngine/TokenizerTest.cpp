/*
 * Checks how text is cut into tokens. Describe walks a Tokenizer to its end and writes the tokens
 * as one string, which the table compares with the expected text. The remaining tests cover the
 * range of numbers and the errors for malformed input, which surface either on construction or in
 * a later NextToken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Common/SimpleExpressionEngine/SyntaxException.h"
#include "game/Common/SimpleExpressionEngine/Tokenizer.h"

namespace {
using namespace SimpleExpressionEngine;

// "Number(2.5) Add Identifier(x) EOF"
std::string Describe(const std::string& text) {
  // Construction already reads the first token, so CurrentToken is valid before any NextToken.
  Tokenizer tokenizer(text);
  std::string out;
  for (;;) {
    if (!out.empty()) out += ' ';
    out += Engine::EnumToString(tokenizer.CurrentToken());
    if (tokenizer.CurrentToken() == Token::Number) out += "(" + std::to_string(tokenizer.Number()) + ")";
    if (tokenizer.CurrentToken() == Token::Identifier) out += "(" + tokenizer.Identifier() + ")";
    // Tested after the append, so "EOF" ends every description, even that of an empty text.
    if (tokenizer.CurrentToken() == Token::Eof) return out;
    tokenizer.NextToken();
  }
}

struct TokenCase {
  std::string text;
  std::string tokens;
};

class TokenizerTableTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenizerTableTest, SplitsTextIntoTokens) {
  EXPECT_EQ(Describe(GetParam().text), GetParam().tokens);
}

// Values show six decimals because std::to_string prints them so. Leading zeros are dropped
// ("0012.250" is 12.25), and "2x" splits into a number and a name without a space. The last row
// needs the explicit length 4 to keep its embedded null character, which ends the text: "+3" is
// not read.
INSTANTIATE_TEST_SUITE_P(
    Table, TokenizerTableTest,
    ::testing::Values(TokenCase{"", "EOF"}, TokenCase{" \t\r\n ", "EOF"},
                      TokenCase{"+-*/(),", "Add Subtract Multiply Divide OpenParens CloseParens Comma EOF"},
                      TokenCase{"12", "Number(12.000000) EOF"}, TokenCase{".5", "Number(0.500000) EOF"},
                      TokenCase{"5.", "Number(5.000000) EOF"}, TokenCase{"0012.250", "Number(12.250000) EOF"},
                      TokenCase{"1e5", "Number(1.000000) Identifier(e5) EOF"},
                      TokenCase{"lvl_2*_x", "Identifier(lvl_2) Multiply Identifier(_x) EOF"},
                      TokenCase{"2x", "Number(2.000000) Identifier(x) EOF"},
                      TokenCase{"sqr (3)", "Identifier(sqr) OpenParens Number(3.000000) CloseParens EOF"},
                      TokenCase{std::string("2\0+3", 4), "Number(2.000000) EOF"}));

TEST(TokenizerTest, NumbersAreReadInTheInvariantFormat) {
  Tokenizer tokenizer("3.14159");
  EXPECT_DOUBLE_EQ(tokenizer.Number(), 3.14159);
  // 400 nines lie far above the largest double, about 1.8e308, and become infinity rather than an
  // error; 1e-401 below likewise becomes 0.
  Tokenizer big(std::string(400, '9'));
  EXPECT_EQ(big.Number(), std::numeric_limits<double>::infinity());
  Tokenizer tiny("0." + std::string(400, '0') + "1");
  EXPECT_EQ(tiny.Number(), 0.0);
}

class TokenizerFailureTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TokenizerFailureTest, RefusesMalformedText) {
  EXPECT_THROW(
      {
        Tokenizer tokenizer(GetParam());
        while (tokenizer.CurrentToken() != Token::Eof) tokenizer.NextToken();
      },
      SyntaxException);
}

INSTANTIATE_TEST_SUITE_P(Table, TokenizerFailureTest,
                         ::testing::Values(".", "1.2.3", "2..", "#", "2 % 3", "a=b", "x^2", "\xC3\xA9", "1,5;"));

TEST(TokenizerTest, AnUnexpectedCharacterIsNamedInTheMessage) {
  try {
    Tokenizer tokenizer("2 # 3");
    // The constructor takes the 2, so the bad character is met only here.
    tokenizer.NextToken();
    FAIL() << "no exception";
  } catch (const SyntaxException& e) {
    EXPECT_STREQ(e.what(), "Unexpected character: '#'");
  }
}

}  // namespace
