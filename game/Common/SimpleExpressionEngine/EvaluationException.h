#pragma once
// A well-formed formula that cannot be evaluated: an unknown variable or function, a call with
// the wrong number of arguments. Aborts the read, like a syntax error.
#include <map>
#include <stdexcept>
#include <string>

namespace SimpleExpressionEngine {

class EvaluationException : public std::runtime_error {
public:
  explicit EvaluationException(const std::string& message, std::map<std::string, std::string> data = {})
      : std::runtime_error(message), _data(std::move(data)) {}

  // Extra facts by key; an unknown variable carries its name under "UnknownVariable".
  [[nodiscard]] const std::map<std::string, std::string>& Data() const noexcept { return _data; }

private:
  std::map<std::string, std::string> _data;
};

}  // namespace SimpleExpressionEngine
