/*
 * Turns text into tokens with one character of lookahead. NextToken skips white space, then picks
 * a path from _currentChar, and each path that succeeds leaves _currentChar on the first character
 * after the token, where the next call starts. A number or identifier is kept in its own member
 * until the next token of that kind replaces it.
 */
#include "game/Common/SimpleExpressionEngine/Tokenizer.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>

#include "game/Common/SimpleExpressionEngine/SyntaxException.h"

namespace SimpleExpressionEngine {
namespace {

// Plain comparisons do not depend on the C locale and are defined for negative char values, which
// std::isspace is not.
bool IsWhiteSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) noexcept {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The one-character tokens.
std::optional<Token> Symbol(char c) noexcept {
  switch (c) {
    case '+':
      return Token::Add;
    case '-':
      return Token::Subtract;
    case '*':
      return Token::Multiply;
    case '/':
      return Token::Divide;
    case '(':
      return Token::OpenParens;
    case ')':
      return Token::CloseParens;
    case ',':
      return Token::Comma;
    default:
      return std::nullopt;
  }
}

std::string Describe(char c) {
  // Without the cast, a byte such as 0xC3 could be a negative char and print with extra leading F
  // digits.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7f) return std::string("'") + c + "'";
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X", byte);
  return code;
}

}  // namespace

Tokenizer::Tokenizer(std::string_view text) : _reader(text) {
  // Must come first: _currentChar starts as '\0', which NextToken would take for the end of the
  // text.
  NextChar();
  NextToken();
}

void Tokenizer::NextChar() noexcept {
  _currentChar = _position < _reader.size() ? _reader[_position++] : '\0';
  // Moving to the end makes it final: further NextToken calls keep giving Eof.
  if (_currentChar == '\0') _position = _reader.size();  // a NUL ends the text
}

void Tokenizer::NextToken() {
  while (IsWhiteSpace(_currentChar)) NextChar();

  if (_currentChar == '\0') {
    _currentToken = Token::Eof;
    return;
  }
  if (std::optional<Token> symbol = Symbol(_currentChar)) {
    NextChar();
    _currentToken = *symbol;
    return;
  }
  if (IsDigit(_currentChar) || _currentChar == '.') {
    ReadNumber();
    return;
  }
  if (IsLetter(_currentChar) || _currentChar == '_') {
    ReadIdentifier();
    return;
  }
  throw SyntaxException("Unexpected character: " + Describe(_currentChar));
}

void Tokenizer::ReadNumber() {
  std::string text;
  bool nonZeroBeforePoint = false;
  bool seenPoint = false;
  // Takes every point, not just the first, so "1.2.3" is gathered whole; from_chars then stops at
  // the second point, and the error shows the full text.
  while (IsDigit(_currentChar) || _currentChar == '.') {
    if (_currentChar == '.')
      seenPoint = true;
    else if (!seenPoint && _currentChar != '0')
      nonZeroBeforePoint = true;
    text += _currentChar;
    NextChar();
  }
  double value = 0.0;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars is locale-independent: '.' is always the separator.
  auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
  // from_chars leaves `value` unchanged here, so the digits decide: 1 followed by 400 zeros
  // becomes infinity, while "0." with 400 zeros and a 1 becomes 0.
  if (error == std::errc::result_out_of_range && end == last) {
    // Too long a literal: as big as a double gets, or too small to tell from 0.
    value = nonZeroBeforePoint ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc() || end != last) {
    throw SyntaxException("Invalid number: '" + text + "'");
  }
  _number = value;
  _currentToken = Token::Number;
}

void Tokenizer::ReadIdentifier() {
  _identifier.clear();
  while (IsLetter(_currentChar) || IsDigit(_currentChar) || _currentChar == '_') {
    _identifier += _currentChar;
    NextChar();
  }
  _currentToken = Token::Identifier;
}

}  // namespace SimpleExpressionEngine
