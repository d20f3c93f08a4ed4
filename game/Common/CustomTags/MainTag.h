#pragma once
// A main tag of the tag table with its sub-tags. Sub-tags are found by their number (`value`),
// not by their position, so numbers stay valid when sub-tags are reordered or removed.
#include <string>
#include <vector>

#include "game/Common/CustomTags/Tag.h"

namespace Common::CustomTags {

struct MainTag : Tag {
  std::vector<Tag> types;  // the sub-tags
  int subIndex = -1;       // last sub-tag number handed out

  // The sub-tag numbered `subIndex`; std::out_of_range when there is none.
  [[nodiscard]] Tag& operator[](int subIndex);
  [[nodiscard]] const Tag& operator[](int subIndex) const;

  // Hands out the next sub-tag number (numbers are never reused).
  int GetNextSubIndex();
  // Appends an unnamed sub-tag with the next number and returns it.
  Tag& Add();

  // The sub-tags for an editor drop-down; with `showValues` each label ends in " (number)".
  [[nodiscard]] std::vector<TagChoice> SubTagChoices(bool showValues) const;

  static void Reflect(Engine::TypeBuilder<MainTag>& t);
};

}  // namespace Common::CustomTags
