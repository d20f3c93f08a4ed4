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
#include <unordered_map>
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

  // Adds the item at the end of the walk order; onRemoved runs only when it was not a member yet.
  virtual void Add(T item) {
    const std::size_t position = _items.size();
    if (_spare.empty()) {
      if (!_index.emplace(item, position).second) return;
    } else {
      // Members come and go all the time (every pickup in flight): index nodes are reused.
      auto node = std::move(_spare.back());
      _spare.pop_back();
      node.key() = item;
      node.mapped() = position;
      auto result = _index.insert(std::move(node));
      if (!result.inserted) {
        result.node.key() = T{};
        _spare.push_back(std::move(result.node));
        return;
      }
    }
    _items.push_back(std::move(item));
    onRemoved.Invoke();
  }
  // Removes the item (the last member takes its place in the walk order); onRemoved runs only
  // when it was a member.
  virtual void Remove(T item) {
    auto it = _index.find(item);
    if (it == _index.end()) return;
    const std::size_t position = it->second;
    if (position + 1 != _items.size()) {
      _items[position] = std::move(_items.back());
      _index.find(_items[position])->second = position;
    }
    _items.pop_back();
    if (_spare.capacity() == 0) _spare.reserve(kSpareNodes);
    if (_spare.size() < kSpareNodes) {
      auto node = _index.extract(it);
      node.key() = T{};  // a kept node holds no member's data
      _spare.push_back(std::move(node));
    } else {
      _index.erase(it);
    }
    onRemoved.Invoke();
  }

  [[nodiscard]] int Count() const noexcept { return static_cast<int>(_items.size()); }
  [[nodiscard]] bool Contains(const T& item) const { return _index.contains(item); }
  // The members in walk order: the order of the adds and removes alone, never of where the
  // members sit in memory (the hash of an id is its address), so "the first found" of a search is
  // the same in every run.
  [[nodiscard]] const std::vector<T>& Items() const noexcept { return _items; }
  // A copy of the members, safe to walk while they change.
  [[nodiscard]] std::vector<T> Snapshot() const { return _items; }

private:
  static constexpr std::size_t kSpareNodes = 128;
  std::vector<T> _items;
  std::unordered_map<T, std::size_t> _index;  // member -> its place in _items
  std::vector<typename std::unordered_map<T, std::size_t>::node_type> _spare;
};

}  // namespace Common::DataStructures::RuntimeSets
