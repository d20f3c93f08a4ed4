/*
 * Gives the resource amount that a location sets for an object's tags at the location's present
 * world level. Init() builds the lists of levels and tag entries and must run first: without it a
 * lookup finds no amounts. A lookup turns the world level into a listed level, finds that level's
 * entry, then takes the first tag list that matches. The world level comes from a source shared by
 * all locations.
 */
#include "game/Common/BalanceScripts/LocationFormulas.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"

namespace Common::BalanceScripts {
namespace {

LocationFormulas::WorldLevelSource& WorldLevels() {
  static LocationFormulas::WorldLevelSource source;
  return source;
}

}  // namespace

void ResourceAmountOverride::Reflect(Engine::TypeBuilder<ResourceAmountOverride>& t) {
  t.Field("tags", &ResourceAmountOverride::tags).Field("resourceAmount", &ResourceAmountOverride::resourceAmount);
}

void LocationLevelFormulaWrapper::Init() {
  locationLevelFormulas.clear();
  for (const ResourceAmountOverride& entry : resources) {
    // For equal tag lists the first amount is kept and later ones are dropped without a log.
    const bool known = std::any_of(locationLevelFormulas.begin(), locationLevelFormulas.end(),
                                   [&](const auto& existing) { return existing.first.Equals(entry.tags); });
    if (!known) locationLevelFormulas.emplace_back(entry.tags, entry.resourceAmount);
  }
}

void LocationLevelFormulaWrapper::Reflect(Engine::TypeBuilder<LocationLevelFormulaWrapper>& t) {
  t.Field("resources", &LocationLevelFormulaWrapper::resources);
}

void LocationLevelEntry::Reflect(Engine::TypeBuilder<LocationLevelEntry>& t) {
  t.Field("level", &LocationLevelEntry::level).Field("formulas", &LocationLevelEntry::formulas);
}

void LocationFormulas::Init() {
  levelValues.clear();
  for (LocationLevelEntry& entry : levels) {
    // A repeated level is skipped before its formulas are initialised, which agrees with FindLevel
    // returning the first entry.
    if (std::find(levelValues.begin(), levelValues.end(), entry.level) != levelValues.end()) {
      Engine::Log::Error("Location formulas '" + name() + "' list level " + std::to_string(entry.level) +
                         " twice; the first entry is used.");
      continue;
    }
    levelValues.push_back(entry.level);
    entry.formulas.Init();
  }
}

int LocationFormulas::GetMatchingLevel() const {
  int worldLevel = 0;
  if (const WorldLevelSource& source = WorldLevels()) {
    worldLevel = source(levelName);
  } else {
    Engine::Log::Error("Location formulas '" + name() +
                       "' need the world levels, which are not connected; counting level 0.");
  }
  // World levels count from 0 here while the lookup key is one higher, so world level 0 asks for
  // level 1.
  return GetMatchingLevel(worldLevel + 1);
}

// Gives the key itself if listed, else the level listed just before the first greater one, or -1
// if there is none. This relies on levels being listed in ascending order. With 1, 5 and 10, key 7
// gives 5, key 12 gives 10 and key 0 gives -1.
int LocationFormulas::GetMatchingLevel(int key) const {
  if (FindLevel(key)) return key;
  for (std::size_t i = 0; i < levelValues.size(); ++i)
    if (levelValues[i] > key) return i == 0 ? -1 : levelValues[i - 1];
  return levelValues.empty() ? -1 : levelValues.back();
}

// On false, amount is left as the caller had it.
bool LocationFormulas::ResourceAmount(const CustomTags::TagList& tags, BalanceScripts::ResourceAmount& amount) const {
  if (!tags.Contains(levelTag)) return false;
  const int level = GetMatchingLevel();
  if (level == -1) return false;
  const LocationLevelFormulaWrapper* formulas = FindLevel(level);
  if (!formulas) return false;
  for (const auto& [entryTags, range] : formulas->locationLevelFormulas) {
    // The object's tags need only contain the entry's, so several entries can match and list order
    // decides; a narrower tag list has to stand before a broader one.
    if (tags.Contains(entryTags)) {
      amount = range;
      return true;
    }
  }
  return false;
}

// The result points into levels, so it is valid only while that vector is unchanged.
const LocationLevelFormulaWrapper* LocationFormulas::FindLevel(int level) const {
  for (const LocationLevelEntry& entry : levels)
    if (entry.level == level) return &entry.formulas;
  return nullptr;
}

void LocationFormulas::SetWorldLevelSource(WorldLevelSource source) {
  WorldLevels() = std::move(source);
}

void LocationFormulas::Reflect(Engine::TypeBuilder<LocationFormulas>& t) {
  t.Base<Engine::DataAsset>()
      .Field("levelTag", &LocationFormulas::levelTag)
      .Field("levelName", &LocationFormulas::levelName)
      .Field("levels", &LocationFormulas::levels);
}

}  // namespace Common::BalanceScripts

ENGINE_REGISTER_TYPE(Common::BalanceScripts::LocationFormulas, "LocationFormulas")
