/*
 * Finds, numbers and lists the sub-tags of one main tag. Add takes its number from the counter and
 * not from the length of the list, so a removal does not make the next number collide with an
 * existing one.
 */
#include "game/Common/CustomTags/MainTag.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Reflection/Reflection.h"

namespace Common::CustomTags {

Tag& MainTag::operator[](int index) {
  // Runs the const search and casts the result back, which is allowed because this overload is
  // reached only through a non-const object.
  return const_cast<Tag&>(std::as_const(*this)[index]);
}

const Tag& MainTag::operator[](int index) const {
  auto it = std::ranges::find(types, index, &Tag::value);
  if (it == types.end())
    throw std::out_of_range("Main tag \"" + name + "\" has no sub-tag numbered " + std::to_string(index) + ".");
  return *it;
}

int MainTag::GetNextSubIndex() {
  // Increments first, so a counter still at -1 hands out 0, then 1.
  return ++subIndex;
}

Tag& MainTag::Add() {
  const int number = GetNextSubIndex();
  // The reference points into the vector, so a later Add may reallocate and leave it dangling.
  return types.emplace_back(Tag{std::string(), number});
}

std::vector<TagChoice> MainTag::SubTagChoices(bool showValues) const {
  std::vector<TagChoice> choices;
  choices.reserve(types.size());
  for (const Tag& tag : types)
    choices.push_back({showValues ? tag.name + " (" + std::to_string(tag.value) + ")" : tag.name, tag.value});
  return choices;
}

void MainTag::Reflect(Engine::TypeBuilder<MainTag>& t) {
  t.Base<Tag>().Field("types", &MainTag::types).Field("subIndex", &MainTag::subIndex);
}

}  // namespace Common::CustomTags
