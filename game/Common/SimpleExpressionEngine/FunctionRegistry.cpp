/*
 * Keeps named operations in a vector, in the order their names were first added, and finds them by
 * exact name.
 */
#include "game/Common/SimpleExpressionEngine/FunctionRegistry.h"

namespace SimpleExpressionEngine {

void FunctionRegistry::Add(std::string name, std::size_t arity, Function call) {
  for (Entry& entry : _entries) {
    if (entry.name == name) {
      entry.arity = arity;
      entry.call = std::move(call);
      return;
    }
  }
  _entries.push_back({std::move(name), arity, std::move(call)});
}

// The pointer leads into the vector, so a later Add of a new name can leave it dangling.
const FunctionRegistry::Entry* FunctionRegistry::Find(std::string_view name) const noexcept {
  for (const Entry& entry : _entries)
    if (entry.name == name) return &entry;
  return nullptr;
}

std::vector<std::string> FunctionRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(_entries.size());
  for (const Entry& entry : _entries) names.push_back(entry.name);
  return names;
}

}  // namespace SimpleExpressionEngine
