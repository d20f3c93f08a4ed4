#pragma once
// A data asset holding the live members of a category (the players, the live creatures, the
// resource sources left on the level). Members add themselves when they come alive and remove
// themselves when they go (OnDisable/OnDestroy), so the set never outlives its members' interest.
// Its numeric value is its member count, which lets level conditions read how many are left.
//
// Add and Remove invalidate iteration over Items(): a loop whose body may change membership
// (directly, or through onRemoved) iterates Snapshot() instead.
#include <concepts>
#include <cstddef>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Content/CallbackList.h"
#include "game/Common/DataStructures/NumberVariables/NumericDataAsset.h"

namespace Common::DataStructures::RuntimeSets {

template <class T>
concept RuntimeListElement = std::equality_comparable<T> && requires(const T& item) {
  { std::hash<T>()(item) } -> std::convertible_to<std::size_t>;
};

template <RuntimeListElement T>
class RuntimeListUnordered : public NumberVariables::NumericDataAsset {
public:
  // Called on every change of membership, additions included (the name is historical).
  Engine::CallbackList onRemoved;

  // The member count; setting a count means nothing for a set and is ignored.
  [[nodiscard]] float GetValue() override { return static_cast<float>(Count()); }
  void SetValue(float /*value*/) override {}

  // Adds the item; onRemoved runs only when it was not a member yet.
  virtual void Add(T item) {
    if (_spare.empty()) {
      if (!_items.insert(std::move(item)).second) return;
    } else {
      // Members come and go all the time (every pickup in flight): set nodes are reused.
      auto node = std::move(_spare.back());
      _spare.pop_back();
      node.value() = std::move(item);
      auto result = _items.insert(std::move(node));
      if (!result.inserted) {
        result.node.value() = T{};
        _spare.push_back(std::move(result.node));
        return;
      }
    }
    onRemoved.Invoke();
  }
  // Removes the item; onRemoved runs only when it was a member.
  virtual void Remove(T item) {
    auto it = _items.find(item);
    if (it == _items.end()) return;
    if (_spare.capacity() == 0) _spare.reserve(kSpareNodes);
    if (_spare.size() < kSpareNodes) {
      auto node = _items.extract(it);
      node.value() = T{};  // a kept node holds no member's data
      _spare.push_back(std::move(node));
    } else {
      _items.erase(it);
    }
    onRemoved.Invoke();
  }

  [[nodiscard]] int Count() const noexcept { return static_cast<int>(_items.size()); }
  [[nodiscard]] bool Contains(const T& item) const { return _items.contains(item); }
  [[nodiscard]] const std::unordered_set<T>& Items() const noexcept { return _items; }
  // A copy of the members, safe to walk while they change.
  [[nodiscard]] std::vector<T> Snapshot() const { return std::vector<T>(_items.begin(), _items.end()); }

private:
  static constexpr std::size_t kSpareNodes = 128;
  std::unordered_set<T> _items;
  std::vector<typename std::unordered_set<T>::node_type> _spare;
};

}  // namespace Common::DataStructures::RuntimeSets
