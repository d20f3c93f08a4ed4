#pragma once
// A formula's variables: name (case-sensitive) -> value reference. In content, a JSON object:
//   "variables": { "lvl": { "useChoice": "DataVariable", "dataVariable": {"$ref": "Data/Runtime/WL_Forest"} } }
#include <cstddef>
#include <map>
#include <string>

#include "game/Common/DataStructures/NumberVariables/NumericReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
template <class T>
struct CodecFor;
class FieldCodec;
}  // namespace Engine

namespace Common::BalanceScripts {

class VariableDictionary {
public:
  using Reference = DataStructures::NumberVariables::NumericReference;
  using Map = std::map<std::string, Reference, std::less<>>;

  VariableDictionary() = default;
  // Copies every entry of the other dictionary.
  VariableDictionary(const VariableDictionary& other) = default;
  VariableDictionary& operator=(const VariableDictionary& other) = default;

  [[nodiscard]] bool Contains(std::string_view name) const { return _entries.find(name) != _entries.end(); }
  [[nodiscard]] Reference* Find(std::string_view name);
  [[nodiscard]] const Reference* Find(std::string_view name) const;
  // Adds the entry or replaces the one of the same name.
  void Set(const std::string& name, Reference reference) { _entries[name] = std::move(reference); }
  bool Remove(std::string_view name);
  [[nodiscard]] std::size_t Count() const noexcept { return _entries.size(); }

  [[nodiscard]] Map& entries() noexcept { return _entries; }
  [[nodiscard]] const Map& entries() const noexcept { return _entries; }

private:
  Map _entries;
};

}  // namespace Common::BalanceScripts

template <>
struct Engine::CodecFor<Common::BalanceScripts::VariableDictionary> {
  static const FieldCodec* Get();
};
