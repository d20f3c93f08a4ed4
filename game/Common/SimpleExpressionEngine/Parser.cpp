/*
 * Builds a formula's tree with one method per precedence level, each calling the next tighter one,
 * and ParseLeaf going back to the loosest for parentheses and arguments. All share the tokenizer's
 * current token: a method starts on the first token of its part and leaves the first one it did
 * not consume. Errors are thrown, and the partly built nodes are freed by their owning pointers.
 */
#include "game/Common/SimpleExpressionEngine/Parser.h"

#include <optional>
#include <string>
#include <vector>

#include "game/Common/SimpleExpressionEngine/NodeBinary.h"
#include "game/Common/SimpleExpressionEngine/NodeFunctionCall.h"
#include "game/Common/SimpleExpressionEngine/NodeNumber.h"
#include "game/Common/SimpleExpressionEngine/NodeUnary.h"
#include "game/Common/SimpleExpressionEngine/NodeVariable.h"
#include "game/Common/SimpleExpressionEngine/SyntaxException.h"
#include "game/Common/SimpleExpressionEngine/Tokenizer.h"

namespace SimpleExpressionEngine {
NodePtr Parser::Parse(std::string_view text) {
  Tokenizer tokenizer(text);
  Parser parser(tokenizer);
  return parser.ParseExpression();
}

NodePtr Parser::ParseExpression() {
  NodePtr expression = ParseAddSubtract();
  // The levels below simply stop at a token they cannot use, so this check is what rejects
  // leftovers such as the second number in "2 3".
  if (_tokenizer.CurrentToken() != Token::Eof) throw SyntaxException("Unexpected characters at end of expression");
  return expression;
}

NodePtr Parser::ParseAddSubtract() {
  NodePtr lhs = ParseMultiplyDivide();
  for (;;) {
    std::optional<NodeBinary::Operation> op;
    if (_tokenizer.CurrentToken() == Token::Add)
      op = Program::Op::Add;
    else if (_tokenizer.CurrentToken() == Token::Subtract)
      op = Program::Op::Subtract;
    if (!op) return lhs;
    _tokenizer.NextToken();
    NodePtr rhs = ParseMultiplyDivide();
    // The tree so far becomes the left operand, which gives left associativity: 2-3-4 builds
    // (2-3), then (2-3)-4.
    lhs = std::make_unique<NodeBinary>(std::move(lhs), std::move(rhs), *op);
  }
}

NodePtr Parser::ParseMultiplyDivide() {
  NodePtr lhs = ParseUnary();
  for (;;) {
    std::optional<NodeBinary::Operation> op;
    if (_tokenizer.CurrentToken() == Token::Multiply)
      op = Program::Op::Multiply;
    else if (_tokenizer.CurrentToken() == Token::Divide)
      op = Program::Op::Divide;
    if (!op) return lhs;
    _tokenizer.NextToken();
    NodePtr rhs = ParseUnary();
    lhs = std::make_unique<NodeBinary>(std::move(lhs), std::move(rhs), *op);
  }
}

NodePtr Parser::ParseUnary() {
  for (;;) {
    if (_tokenizer.CurrentToken() == Token::Add) {
      _tokenizer.NextToken();
      // Looping instead of recursing means leading plus signs use no stack and do not count
      // towards MaxNesting.
      continue;
    }
    if (_tokenizer.CurrentToken() == Token::Subtract) {
      _tokenizer.NextToken();
      NestingScope scope(*this);
      // Recursing here rather than into ParseMultiplyDivide binds the sign to its operand alone
      // and lets signs repeat, as in --3.
      NodePtr rhs = ParseUnary();
      return std::make_unique<NodeUnary>(std::move(rhs));
    }
    return ParseLeaf();
  }
}

NodePtr Parser::ParseLeaf() {
  switch (_tokenizer.CurrentToken()) {
    case Token::Number: {
      // The value is read before advancing, since the tokenizer holds only the current token's
      // data.
      auto node = std::make_unique<NodeNumber>(_tokenizer.Number());
      _tokenizer.NextToken();
      return node;
    }
    case Token::OpenParens: {
      _tokenizer.NextToken();
      NestingScope scope(*this);
      // ParseExpression would not do here: it demands the end of the text, while this part ends at
      // the parenthesis.
      NodePtr node = ParseAddSubtract();
      if (_tokenizer.CurrentToken() != Token::CloseParens) throw SyntaxException("Missing close parenthesis");
      _tokenizer.NextToken();
      return node;
    }
    case Token::Identifier: {
      std::string name = _tokenizer.Identifier();
      _tokenizer.NextToken();
      // Only the token after a name tells a call from a variable.
      if (_tokenizer.CurrentToken() != Token::OpenParens) return std::make_unique<NodeVariable>(std::move(name));
      _tokenizer.NextToken();
      NestingScope scope(*this);
      std::vector<NodePtr> arguments;
      for (;;) {
        // An argument is parsed before any closing parenthesis is looked for, so "f()" fails in
        // ParseLeaf as an unexpected token.
        arguments.push_back(ParseAddSubtract());
        if (_tokenizer.CurrentToken() != Token::Comma) break;
        _tokenizer.NextToken();
      }
      if (_tokenizer.CurrentToken() != Token::CloseParens) throw SyntaxException("Missing close parenthesis");
      _tokenizer.NextToken();
      return std::make_unique<NodeFunctionCall>(std::move(name), std::move(arguments));
    }
    default:
      throw SyntaxException("Unexpect token: " + Engine::EnumToString(_tokenizer.CurrentToken()));
  }
}

Parser::NestingScope::NestingScope(Parser& parser) : _parser(parser) {
  // The check precedes the increment because a constructor that throws gets no destructor call to
  // undo it. With 256 levels open, the next one is refused.
  if (_parser._nesting >= MaxNesting) throw SyntaxException("Expression nested too deeply");
  ++_parser._nesting;
}

}  // namespace SimpleExpressionEngine
