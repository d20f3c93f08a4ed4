#pragma once
// Recursive-descent parser of formula text. Precedence, loosest first: + and -, then * and /
// (both left-associative: 2-3-4 is -5, 8/4/2 is 1), then any number of leading '+' (ignored) and
// '-' (negation: -2*3 is (-2)*3, 2--3 is 5), then numbers, "(...)", calls "f(a, b)" with at least
// one argument, and variables.
#include <string_view>

#include "game/Common/SimpleExpressionEngine/Node.h"

namespace SimpleExpressionEngine {

class Tokenizer;

class Parser {
public:
  // Deeper nesting of parentheses, calls and signs than this is refused: no real formula comes
  // near it, and it keeps hostile text from exhausting the stack.
  static constexpr int MaxNesting = 256;

  explicit Parser(Tokenizer& tokenizer) noexcept : _tokenizer(tokenizer) {}

  // One whole expression up to the end of the text; SyntaxException otherwise.
  [[nodiscard]] NodePtr ParseExpression();
  [[nodiscard]] static NodePtr Parse(std::string_view text);

private:
  [[nodiscard]] NodePtr ParseAddSubtract();
  [[nodiscard]] NodePtr ParseMultiplyDivide();
  [[nodiscard]] NodePtr ParseUnary();
  [[nodiscard]] NodePtr ParseLeaf();
  // One level of nesting for its lifetime; SyntaxException past MaxNesting.
  class NestingScope {
  public:
    explicit NestingScope(Parser& parser);
    ~NestingScope() { --_parser._nesting; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

  private:
    Parser& _parser;
  };

  Tokenizer& _tokenizer;
  int _nesting = 0;
};

}  // namespace SimpleExpressionEngine
