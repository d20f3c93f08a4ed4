#pragma once
// Kinds of formula token. The names appear in syntax messages ("Unexpect token: EOF").
#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace SimpleExpressionEngine {

enum class Token : std::int32_t {
  Eof = 0,  // named "EOF" (EOF itself is a C library macro)
  Add = 1,
  Subtract = 2,
  Multiply = 3,
  Divide = 4,
  OpenParens = 5,
  CloseParens = 6,
  Comma = 7,
  Identifier = 8,
  Number = 9,
};

}  // namespace SimpleExpressionEngine

ENGINE_ENUM_NAMES(SimpleExpressionEngine::Token, {SimpleExpressionEngine::Token::Eof, "EOF"},
                  {SimpleExpressionEngine::Token::Add, "Add"}, {SimpleExpressionEngine::Token::Subtract, "Subtract"},
                  {SimpleExpressionEngine::Token::Multiply, "Multiply"},
                  {SimpleExpressionEngine::Token::Divide, "Divide"},
                  {SimpleExpressionEngine::Token::OpenParens, "OpenParens"},
                  {SimpleExpressionEngine::Token::CloseParens, "CloseParens"},
                  {SimpleExpressionEngine::Token::Comma, "Comma"},
                  {SimpleExpressionEngine::Token::Identifier, "Identifier"},
                  {SimpleExpressionEngine::Token::Number, "Number"})
