#pragma once
// A data asset of members kept sorted by an integer key. The first value given for a key stays
// until that key is removed. Run-time state only: the members are not content.
#include <map>
#include <utility>

#include "engine/Content/DataAsset.h"

namespace Common::DataStructures::RuntimeSets {

template <class T>
class RuntimeSetOrdered : public Engine::DataAsset {
public:
  // False (and nothing changes) when the key is already present.
  bool Add(int key, T value) { return _items.try_emplace(key, std::move(value)).second; }
  // False when the key was absent.
  bool Remove(int key) { return _items.erase(key) > 0; }

  [[nodiscard]] int Count() const noexcept { return static_cast<int>(_items.size()); }
  [[nodiscard]] bool ContainsKey(int key) const { return _items.contains(key); }
  // Ascending by key.
  [[nodiscard]] const std::map<int, T>& Items() const noexcept { return _items; }

private:
  std::map<int, T> _items;
};

}  // namespace Common::DataStructures::RuntimeSets
