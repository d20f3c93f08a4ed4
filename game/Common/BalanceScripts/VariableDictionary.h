#pragma once
// A formula's variables: name (case-sensitive) -> value reference. In content, a JSON object:
//   "variables": { "lvl": { "useChoice": "DataVariable", "dataVariable": {"$ref": "Data/Runtime/WL_Forest"} } }
#include <cstddef>
#include <cstdint>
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
  VariableDictionary(const VariableDictionary& other) : _entries(other._entries) {}
  VariableDictionary& operator=(const VariableDictionary& other) {
    if (this != &other) {
      _entries = other._entries;
      ++_version;
    }
    return *this;
  }

  [[nodiscard]] bool Contains(std::string_view name) const { return _entries.find(name) != _entries.end(); }
  [[nodiscard]] Reference* Find(std::string_view name);
  [[nodiscard]] const Reference* Find(std::string_view name) const;
  // Adds the entry or replaces the one of the same name.
  void Set(const std::string& name, Reference reference);
  bool Remove(std::string_view name);
  [[nodiscard]] std::size_t Count() const noexcept { return _entries.size(); }

  // Counted as a change of the set of entries, since the caller may add or remove some.
  [[nodiscard]] Map& entries() noexcept {
    ++_version;
    return _entries;
  }
  [[nodiscard]] const Map& entries() const noexcept { return _entries; }

  // Changes whenever an entry may have been added or removed (values written through an entry
  // leave it alone): whoever keeps pointers to entries looks them up again when it differs.
  [[nodiscard]] std::uint64_t Version() const noexcept { return _version; }

private:
  Map _entries;
  std::uint64_t _version = 0;
};

}  // namespace Common::BalanceScripts

template <>
struct Engine::CodecFor<Common::BalanceScripts::VariableDictionary> {
  static const FieldCodec* Get();
};
