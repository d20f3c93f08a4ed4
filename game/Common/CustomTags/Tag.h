#pragma once
// A named tag number: a main tag of the tag table, or one of its sub-tags.
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Common::CustomTags {

struct Tag {
  std::string name;
  int value = 0;

  [[nodiscard]] const std::string& Name() const noexcept { return name; }
  [[nodiscard]] int Value() const noexcept { return value; }

  static void Reflect(Engine::TypeBuilder<Tag>& t);
};

// An entry of an editor drop-down: the text shown and the number stored.
struct TagChoice {
  std::string label;
  int value = 0;
};

}  // namespace Common::CustomTags
