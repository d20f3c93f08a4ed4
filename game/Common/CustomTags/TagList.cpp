/*
 * Compares lists of tag number pairs and turns them into text. Containment of a whole list is
 * built on the single-tag search, and the header builds equality on containment both ways. Text
 * goes through the tag table when there is one and falls back to plain numbers otherwise.
 */
#include "game/Common/CustomTags/TagList.h"

#include <algorithm>
#include <functional>

#include "engine/Reflection/Reflection.h"
#include "game/Common/CustomTags/TagsManager.h"

namespace Common::CustomTags {

namespace {

std::string Join(const std::vector<TagList::Tag>& tags, const std::function<std::string(const TagList::Tag&)>& text) {
  std::string joined;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    // The separator goes before each tag but the first, so a single tag comes out without one.
    if (i > 0) joined += " && ";
    joined += text(tags[i]);
  }
  return joined;
}

}  // namespace

std::string TagList::Tag::ToString(const TagsManager& manager) const {
  return manager.GetName(type, subtype);
}

std::string TagList::Tag::ToString() const {
  if (const TagsManager* manager = TagsManager::Instance()) return ToString(*manager);
  // Type 2 with subtype 5 gives "2.5".
  return std::to_string(type) + "." + std::to_string(subtype);
}

void TagList::Tag::Reflect(Engine::TypeBuilder<Tag>& t) {
  t.Field("type", &Tag::type).Field("subtype", &Tag::subtype);
}

bool TagList::Contains(const Tag& tag) const {
  return std::ranges::find(tags, tag) != tags.end();
}

bool TagList::Contains(const TagList& other) const {
  // Repeats collapse: the lists a, a, b and a, b contain each other. Each tag asked for costs a
  // linear search, so the time grows with the product of both lengths.
  return std::ranges::all_of(other.tags, [this](const Tag& tag) { return Contains(tag); });
}

std::string TagList::ToString(const TagsManager& manager) const {
  return Join(tags, [&manager](const Tag& tag) { return tag.ToString(manager); });
}

std::string TagList::ToString() const {
  // One look-up of the table for the whole list.
  if (const TagsManager* manager = TagsManager::Instance()) return ToString(*manager);
  return Join(tags, [](const Tag& tag) { return tag.ToString(); });
}

void TagList::Reflect(Engine::TypeBuilder<TagList>& t) {
  t.Field("tags", &TagList::tags);
}

}  // namespace Common::CustomTags
