#pragma once
// Per-location replacements for the resource amount ranges of spawners and lootboxes, by world
// level and by the tags of the dropping object. In content, `levels` is an array (JSON objects
// would lose the configured order):
//   "levels": [ { "level": 1, "formulas": { "resources": [ { "tags": {"tags": [...]},
//                 "resourceAmount": { "min": {...}, "max": {...} } } ] } }, ... ]
#include <functional>
#include <utility>
#include <vector>

#include "engine/Content/DataAsset.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Common/CustomTags/TagList.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/DataStructures/NumberVariables/TRange.h"

namespace Common::BalanceScripts {

// The min/max amount range a source or spawner gives.
using ResourceAmount = DataStructures::NumberVariables::TRange<DataStructures::NumberVariables::NumericReference>;

struct ResourceAmountOverride {
  CustomTags::TagList tags;
  ResourceAmount resourceAmount;

  static void Reflect(Engine::TypeBuilder<ResourceAmountOverride>& t);
};

struct LocationLevelFormulaWrapper {
  std::vector<ResourceAmountOverride> resources;
  // Filled by Init from `resources`: the first range of each distinct tag list, in order.
  std::vector<std::pair<CustomTags::TagList, ResourceAmount>> locationLevelFormulas;

  void Init();

  static void Reflect(Engine::TypeBuilder<LocationLevelFormulaWrapper>& t);
};

// One entry of LocationFormulas::levels: the world level number (counted from 1) and its table.
struct LocationLevelEntry {
  int level = 0;
  LocationLevelFormulaWrapper formulas;

  static void Reflect(Engine::TypeBuilder<LocationLevelEntry>& t);
};

class LocationFormulas final : public Engine::DataAsset {
public:
  CustomTags::TagList::Tag levelTag;  // marks the objects that belong to this location
  ConstantsAndEnums::LevelName levelName = ConstantsAndEnums::LevelName::Hub;
  std::vector<LocationLevelEntry> levels;  // ascending by level; a level appears once
  std::vector<int> levelValues;            // the keys of `levels` in configured order, filled by Init

  // Fills levelValues and every level's tag table. Safe to call again.
  void Init();
  [[nodiscard]] ConstantsAndEnums::LevelName LevelName() const noexcept { return levelName; }

  // The table for the location's current world level + 1: that key if configured, else the
  // nearest configured key below it, else -1 (keys 1, 5, 10: 7 -> 5, 12 -> 10, 0 -> -1).
  [[nodiscard]] int GetMatchingLevel() const;
  [[nodiscard]] int GetMatchingLevel(int key) const;
  // When `tags` holds levelTag and a level matches: the first range of that level whose tag list
  // is wholly among `tags`. False, leaving `amount` alone, in every other case.
  [[nodiscard]] bool ResourceAmount(const CustomTags::TagList& tags, BalanceScripts::ResourceAmount& amount) const;

  [[nodiscard]] const LocationLevelFormulaWrapper* FindLevel(int level) const;

  // The world level of a location (the floor of its WorldLevels entry, counted from 0). The
  // upgrade levels connect it at start-up; until then GetMatchingLevel logs an error and counts 0.
  using WorldLevelSource = std::function<int(ConstantsAndEnums::LevelName)>;
  static void SetWorldLevelSource(WorldLevelSource source);

  static void Reflect(Engine::TypeBuilder<LocationFormulas>& t);
};

}  // namespace Common::BalanceScripts
