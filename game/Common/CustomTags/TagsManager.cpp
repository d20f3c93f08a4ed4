/*
 * Finds, numbers and names the main tags of the tag table. Instance asks the current asset
 * database for the table on each call, so its result follows a change of database. Numbering works
 * as for sub-tags, with a separate counter for the main tags.
 */
#include "game/Common/CustomTags/TagsManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/Content/AssetDatabase.h"
#include "engine/Reflection/Reflection.h"

namespace Common::CustomTags {

TagsManager* TagsManager::Instance() {
  Engine::AssetDatabase* database = Engine::AssetDatabase::Current();
  return database ? database->GlobalConfig<TagsManager>() : nullptr;
}

MainTag& TagsManager::operator[](int index) {
  return const_cast<MainTag&>(std::as_const(*this)[index]);
}

const MainTag& TagsManager::operator[](int index) const {
  auto it = std::ranges::find(tags, index, &MainTag::value);
  if (it == tags.end())
    throw std::out_of_range("The tag table has no main tag numbered " + std::to_string(index) + ".");
  return *it;
}

int TagsManager::GetNextIndex() {
  return ++mainIndex;
}

MainTag& TagsManager::Add() {
  MainTag tag;
  tag.value = GetNextIndex();
  // The reference is into the vector, so it may dangle after the next Add.
  return tags.emplace_back(std::move(tag));
}

std::string TagsManager::GetName(int index, int subIndex) const {
  // Checked by hand because the vector's own operator[] does no bounds check; a missing sub-tag is
  // reported by the look-up in MainTag, which throws itself.
  if (index < 0 || index >= static_cast<int>(tags.size()))
    throw std::out_of_range("The tag table has no main tag at position " + std::to_string(index) + ".");
  const MainTag& main = tags[static_cast<std::size_t>(index)];
  return main.name + "." + main[subIndex].name;
}

int TagsManager::ConvertToBit(int value) noexcept {
  // Zero stands for no bit at all, so bit 0 comes only from the other multiples of 32.
  if (value == 0) return 0;
  // The mask keeps the shift count below the width of the type, and the unsigned 1 lets bit 31 be
  // set without signed overflow. For example, 5 gives 32, 32 gives 1 and 33 gives 2.
  return static_cast<int>(1u << (static_cast<unsigned>(value) & 31u));
}

std::vector<TagChoice> TagsManager::MainTagChoices() const {
  std::vector<TagChoice> choices;
  choices.reserve(tags.size());
  for (const MainTag& tag : tags)
    choices.push_back({showValues ? tag.name + " (" + std::to_string(tag.value) + ")" : tag.name, tag.value});
  return choices;
}

void TagsManager::Reflect(Engine::TypeBuilder<TagsManager>& t) {
  t.Base<Engine::DataAsset>()
      .Field("showValues", &TagsManager::showValues)
      .Field("tags", &TagsManager::tags)
      .Field("mainIndex", &TagsManager::mainIndex);
}

}  // namespace Common::CustomTags

ENGINE_REGISTER_TYPE(Common::CustomTags::TagsManager, "TagsManager")
