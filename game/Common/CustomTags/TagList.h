#pragma once
// A set of (main tag, sub-tag) numbers carried by a scene object or asked for by a selector.
// Order and repeats do not matter when comparing lists.
#include <string>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Common::CustomTags {

class TagsManager;

struct TagList {
  struct Tag {
    int type = 0;     // the main tag's number
    int subtype = 0;  // the sub-tag's number

    [[nodiscard]] bool operator==(const Tag& other) const noexcept = default;
    [[nodiscard]] bool Equals(const Tag& other) const noexcept { return *this == other; }
    // "Main.Sub" through the given table (TagsManager::GetName); std::out_of_range when a
    // number is not in it.
    [[nodiscard]] std::string ToString(const TagsManager& manager) const;
    // Through the current table; "type.subtype" as digits when there is none.
    [[nodiscard]] std::string ToString() const;

    static void Reflect(Engine::TypeBuilder<Tag>& t);
  };

  std::vector<Tag> tags;

  [[nodiscard]] bool Contains(const Tag& tag) const;
  // Every tag of `other` is among ours (so an empty list is contained in any list).
  [[nodiscard]] bool Contains(const TagList& other) const;
  // Each list contains the other.
  [[nodiscard]] bool Equals(const TagList& other) const { return Contains(other) && other.Contains(*this); }
  [[nodiscard]] bool operator==(const TagList& other) const { return Equals(other); }

  // The tags' text forms joined by " && ", left to right; empty for no tags.
  [[nodiscard]] std::string ToString(const TagsManager& manager) const;
  [[nodiscard]] std::string ToString() const;

  static void Reflect(Engine::TypeBuilder<TagList>& t);
};

}  // namespace Common::CustomTags
