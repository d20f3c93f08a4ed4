#pragma once
// The operations an object offers to formula text, by the name formulas call them. Formulas can
// reach nothing else of the object: a name that is not registered is an unknown function.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace SimpleExpressionEngine {

class FunctionRegistry {
public:
  using Function = std::function<double(std::span<const double>)>;
  struct Entry {
    std::string name;
    std::size_t arity = 0;
    Function call;
  };

  // A later entry with the same name replaces the earlier one.
  void Add(std::string name, std::size_t arity, Function call);
  [[nodiscard]] const Entry* Find(std::string_view name) const noexcept;
  [[nodiscard]] std::vector<std::string> Names() const;

private:
  std::vector<Entry> _entries;  // a handful: a linear search beats hashing
};

}  // namespace SimpleExpressionEngine
