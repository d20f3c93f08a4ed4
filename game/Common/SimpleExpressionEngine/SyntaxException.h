#pragma once
// Malformed formula text. Nothing in the formula code catches it: it aborts the read.
#include <stdexcept>
#include <string>

namespace SimpleExpressionEngine {

class SyntaxException : public std::runtime_error {
public:
  explicit SyntaxException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace SimpleExpressionEngine
