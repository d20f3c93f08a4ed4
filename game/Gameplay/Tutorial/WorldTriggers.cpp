/*
 * Keeps two kinds of world facts: flags held in the record's own members, reached by number
 * through a table built from VisitFields, and building, blockage and location facts held in the
 * preference store under their own keys. A building or blockage key that is missing starts from a
 * legacy flag of the record; the first read or write settles it, and later changes to that flag no
 * longer reach it. The record must therefore be loaded before the first keyed query. Events are
 * raised after the new value is stored, so a listener that reads back sees it.
 */
#include "game/Gameplay/Tutorial/WorldTriggers.h"

#include <array>

#include "engine/Store/Prefs.h"
#include "game/Common/GameEvents/ProgressEvents.h"
#include "game/Gameplay/Tutorial/TutorialMessages.h"
#include "game/Infrastructure/PlayerProgress/PrefsKeys.h"

namespace Gameplay::Tutorial {
namespace {

using Common::ConstantsAndEnums::WorldTriggerCount;
using Common::GameEvents::ProgressEvents;
namespace Keys = Infrastructure::PlayerProgress::PrefsKeys;

// Pairs a flag's saved name with a pointer to its member, so one table serves both lookup by name
// and access by number.
struct FlagEntry {
  std::string_view name;
  bool WorldTriggers::*member = nullptr;
};

// The record's flags by WorldTrigger number, taken from the saved field order.
const std::array<FlagEntry, WorldTriggerCount>& Flags() {
  // Built once, on first use. The position in VisitFields becomes the flag number, so that list
  // and the WorldTrigger enum must keep the same order.
  static const std::array<FlagEntry, WorldTriggerCount> flags = [] {
    std::array<FlagEntry, WorldTriggerCount> out{};
    std::size_t i = 0;
    WorldTriggers::VisitFields([&](std::string_view name, bool WorldTriggers::*member) {
      // The bound stops a longer field list from writing past the array. A shorter list would
      // leave entries with an empty name and a null member.
      if (i < out.size()) out[i] = {name, member};
      ++i;
    });
    return out;
  }();
  return flags;
}

// A flag number outside the table throws from at() instead of reaching a wrong member.
const FlagEntry& EntryOf(WorldTriggers::WorldTrigger flag) {
  return Flags().at(static_cast<std::size_t>(flag));
}

// Read a keyed fact; a missing key takes the legacy value once and keeps it.
bool ReadKeyed(const std::string& key, bool legacy) {
  auto& store = Engine::Prefs::Store();
  if (store.HasKey(key)) return store.GetInt(key, 0) == 1;
  // A query can therefore write. With no key and a legacy flag of true it stores 1, and later
  // queries stay true even if the record's flag is cleared.
  store.SetInt(key, legacy ? 1 : 0);
  return legacy;
}

// Stores a new value; true when it changed.
bool WriteKeyed(const std::string& key, bool legacy, bool value) {
  // Reading first also seeds a missing key. With legacy true and value true, 1 is stored but
  // nothing counts as changed; with value false, the seeded 1 is then overwritten by 0 and the
  // result is true.
  if (ReadKeyed(key, legacy) == value) return false;
  Engine::Prefs::Store().SetInt(key, value ? 1 : 0);
  return true;
}

}  // namespace

bool WorldTriggers::Get(WorldTrigger flag) const {
  return this->*EntryOf(flag).member;
}

void WorldTriggers::Set(WorldTrigger flag, bool value) {
  bool& stored = this->*EntryOf(flag).member;
  if (stored == value) return;
  // Assigned before the event, so a listener calling Get already receives the new value.
  stored = value;
  ProgressEvents::FlagChanged.Invoke(flag, value);
}

std::optional<WorldTriggers::WorldTrigger> WorldTriggers::FlagByName(std::string_view name) {
  const auto& flags = Flags();
  // The table index is the flag number, so a match converts straight back to the enum.
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i].name == name) return static_cast<WorldTrigger>(i);
  return std::nullopt;
}

bool WorldTriggers::IsPublic(WorldTrigger flag) {
  // isBlockageForestClean has index 7, so n is 8 and it is hidden; isTutorialDone has index 20, so
  // n is 21 and it falls in the gap between the two hidden ranges.
  const int n = static_cast<int>(flag) + 1;  // counted from 1 as in the flag table
  return !((n >= 8 && n <= 20) || (n >= 22 && n <= 27));
}

std::vector<std::string> WorldTriggers::Variables(bool includePrivate) {
  std::vector<std::string> names;
  const auto& flags = Flags();
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (includePrivate || IsPublic(static_cast<WorldTrigger>(i))) names.emplace_back(flags[i].name);
  return names;
}

namespace {

// Supplies the seed for the unlocked key; it has no say once that key exists.
bool LegacyUnlocked(const WorldTriggers& t, WorldTriggers::BuildingType type) {
  using B = WorldTriggers::BuildingType;
  switch (type) {
    case B::BlacksmithHub01:
      return t.isBlacksmithConstructionUnlocked;
    case B::HospitalHub01:
      return t.isHospitalConstructionUnlocked;
    case B::MarketHub01:
      return t.isMarketConstructionUnlocked;
    case B::GateHubToForest:
      return t.isBlockageForestZoneUnlocked;
    case B::Raft01:
      return t.isRaftConstructionUnlocked;
    case B::BattleZoneBlockage:
      return t.isBlockageBattleZoneUnlocked;
    // Both types seed from one flag but have separate calls to the key builder, one per type.
    case B::DinoFarmTriceratops:
    case B::DinoFarmBlockage:
      return t.isDinoFarmConstructionUnlocked;
    default:
      return false;
  }
}

// Supplies the seed for the constructed key. For the two gates, cleaned totem ruins count as
// constructed.
bool LegacyConstructed(const WorldTriggers& t, WorldTriggers::BuildingType type) {
  using B = WorldTriggers::BuildingType;
  switch (type) {
    case B::BlacksmithHub01:
      return t.isBlacksmithConstructed;
    case B::HospitalHub01:
      return t.isHospitalConstructed;
    case B::MarketHub01:
      return t.isMarketConstructed;
    case B::GateHubToForest:
      return t.isBlockageForestTotemRuinsClean;
    case B::GateHubToBattleZone:
      return t.isBlockageBattleZoneTotemRuinsClean;
    case B::Raft01:
      return t.isRaftConstructed;
    case B::MainBuilding:
      return t.isHomeConstructed;
    case B::DinoFarmTriceratops:
      return t.isDinoFarmConstructed;
    default:
      return false;
  }
}

// Supplies the seed for the cleaned key, with false for a blockage type that has no legacy flag.
bool LegacyCleaned(const WorldTriggers& t, WorldTriggers::BlockageType type) {
  using K = WorldTriggers::BlockageType;
  switch (type) {
    case K::Forest:
      return t.isBlockageForestClean;
    case K::BattleZone:
      return t.isBlockageBattleZoneClean;
    case K::DinoFarm:
      return t.isBlockageDinoFarmClean;
    case K::Raft:
      return t.isBlockageRaftClean;
    default:
      return false;
  }
}

}  // namespace

bool WorldTriggers::IsBuildingUnlocked(BuildingType type) {
  return ReadKeyed(BuildingUnlockedKey(type), LegacyUnlocked(*this, type));
}

bool WorldTriggers::IsBuildingConstructed(BuildingType type) {
  return ReadKeyed(BuildingConstructedKey(type), LegacyConstructed(*this, type));
}

bool WorldTriggers::IsBlockageCleaned(BlockageType type) {
  return ReadKeyed(BlockageCleanedKey(type), LegacyCleaned(*this, type));
}

void WorldTriggers::SetBuildingUnlocked(BuildingType type, bool value) {
  // An unchanged value ends here, so repeated calls neither log the message nor raise the event
  // again.
  if (!WriteKeyed(BuildingUnlockedKey(type), LegacyUnlocked(*this, type), value)) return;
  if (value) TutorialMessages::LogBuildingUnlocked(type);
  // The second argument tells listeners which fact changed: false for unlocked here, true for
  // constructed in SetBuildingConstructed.
  ProgressEvents::BuildingFactChanged.Invoke(type, false, value);
}

void WorldTriggers::SetBuildingConstructed(BuildingType type, bool value) {
  if (!WriteKeyed(BuildingConstructedKey(type), LegacyConstructed(*this, type), value)) return;
  if (value) TutorialMessages::LogBuildingConstructed(type);
  ProgressEvents::BuildingFactChanged.Invoke(type, true, value);
}

void WorldTriggers::SetBlockageCleaned(BlockageType type, bool value) {
  if (!WriteKeyed(BlockageCleanedKey(type), LegacyCleaned(*this, type), value)) return;
  if (value) TutorialMessages::LogBlockageCleaned(type);
  ProgressEvents::BlockageFactChanged.Invoke(type, value);
}

int WorldTriggers::LevelEnterTimes(LevelName level, bool increment) {
  // Returns before a key is built, so None never gets a counter or an event.
  if (level == LevelName::None) return 0;
  auto& store = Engine::Prefs::Store();
  const std::string key = LevelEnterKey(level);
  int count = store.GetInt(key, 0);
  if (!increment) return count;
  // With 2 stored, this writes 3, and both the event and the caller receive 3. A level without a
  // key starts from 0, so its first entry counts as 1.
  store.SetInt(key, ++count);
  ProgressEvents::LocationEntered.Invoke(level, count);
  return count;
}

std::string WorldTriggers::BuildingUnlockedKey(BuildingType type) {
  return Keys::BuildingUnlockedKey(type);
}

std::string WorldTriggers::BuildingConstructedKey(BuildingType type) {
  return Keys::BuildingConstructedKey(type);
}

std::string WorldTriggers::BlockageCleanedKey(BlockageType type) {
  return Keys::BlockageCleanedKey(type);
}

std::string WorldTriggers::LevelEnterKey(LevelName level) {
  return Keys::EnterToLocationKey(level);
}

}  // namespace Gameplay::Tutorial
