#pragma once
// The designer's table of hierarchical tags: main tags, each with sub-tags, referred to by
// number. One instance, under GlobalConfigs/. Numbers are handed out by counters that only grow,
// so a number once given is never given to another tag.
#include <string>
#include <vector>

#include "engine/Content/DataAsset.h"
#include "game/Common/CustomTags/MainTag.h"

namespace Common::CustomTags {

class TagsManager final : public Engine::DataAsset {
public:
  bool showValues = false;  // editor drop-downs show the numbers beside the names
  std::vector<MainTag> tags;
  int mainIndex = -1;  // last main-tag number handed out

  // The table of the current asset database; null (with a content fault) when there is none.
  [[nodiscard]] static TagsManager* Instance();

  // The main tag numbered `index`; std::out_of_range when there is none.
  [[nodiscard]] MainTag& operator[](int index);
  [[nodiscard]] const MainTag& operator[](int index) const;
  [[nodiscard]] bool ShowValues() const noexcept { return showValues; }

  // Hands out the next main-tag number.
  int GetNextIndex();
  // Appends an unnamed main tag with the next number and returns it.
  MainTag& Add();

  // "Main.Sub": the main tag at position `index` of the table (not its number) and its sub-tag
  // numbered `subIndex`; std::out_of_range when either is missing.
  [[nodiscard]] std::string GetName(int index, int subIndex) const;

  // 0 for 0, else the bit (value mod 32), the modulus taken as for a shift count (-1 gives bit 31).
  [[nodiscard]] static int ConvertToBit(int value) noexcept;

  // The main tags for an editor drop-down; with showValues each label ends in " (number)".
  [[nodiscard]] std::vector<TagChoice> MainTagChoices() const;

  static void Reflect(Engine::TypeBuilder<TagsManager>& t);
};

}  // namespace Common::CustomTags
