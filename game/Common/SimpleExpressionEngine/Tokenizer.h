#pragma once
// Splits formula text into tokens, one at a time. Numbers are decimal with '.' as the separator
// (no sign, exponent or grouping: "1e5" is the number 1 and the identifier "e5"); identifiers are
// ASCII letters, digits and '_' not starting with a digit. A NUL character ends the text.
#include <string>
#include <string_view>

#include "game/Common/SimpleExpressionEngine/Token.h"

namespace SimpleExpressionEngine {

class Tokenizer {
public:
  // Reads the first token at once (and may throw SyntaxException). `text` must outlive this.
  explicit Tokenizer(std::string_view text);

  // Moves to the next token; SyntaxException for a character outside the token set or a
  // malformed number.
  void NextToken();

  [[nodiscard]] Token CurrentToken() const noexcept { return _currentToken; }
  [[nodiscard]] double Number() const noexcept { return _number; }
  [[nodiscard]] const std::string& Identifier() const noexcept { return _identifier; }

private:
  void NextChar() noexcept;
  void ReadNumber();
  void ReadIdentifier();

  std::string_view _reader;
  std::size_t _position = 0;
  char _currentChar = '\0';
  Token _currentToken = Token::Eof;
  double _number = 0.0;
  std::string _identifier;
};

}  // namespace SimpleExpressionEngine
