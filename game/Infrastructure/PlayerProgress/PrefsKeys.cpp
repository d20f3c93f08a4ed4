/*
 * Builds the store keys that depend on an argument, each by one of three routes: a shared helper
 * that combines an enumeration member with a suffix, the member's integer value after a prefix, or
 * plain joining of text. Nothing here touches the store; callers get a string of their own. The
 * literals are part of the saved data, so changing one leaves values stored under the old key
 * unread.
 */
#include "game/Infrastructure/PlayerProgress/PrefsKeys.h"

#include <cstdint>
#include <type_traits>

#include "game/Common/ConstantsAndEnums/EnumKeys.h"

namespace Infrastructure::PlayerProgress::PrefsKeys {

namespace {

using Common::ConstantsAndEnums::Key;
using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::PickupType;
using Common::ConstantsAndEnums::TargetType;
using Common::ConstantsAndEnums::Enums::BlockageType;
using Common::ConstantsAndEnums::Enums::BuildingType;

// Uses the member's underlying integer, so renaming a member keeps its key while renumbering it
// points to another key.
template <class E>
[[nodiscard]] std::string WithNumber(std::string_view prefix, E value) {
  std::string key(prefix);
  key += std::to_string(static_cast<std::underlying_type_t<E>>(value));
  return key;
}

// Reserves the total length first so the appends need no further growth; an omitted third part
// adds nothing. The result owns its text, so the arguments may be temporaries.
[[nodiscard]] std::string Join(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string key;
  key.reserve(a.size() + b.size() + c.size());
  key.append(a).append(b).append(c);
  return key;
}

}  // namespace

std::string NumberOfTimesEnteredKey(LevelName level) {
  return Key(level, "NumberOfTimesEntered");
}

std::string LevelLastGeneratedKey(LevelName level) {
  return Key(level, "LevelLastGenerated");
}

std::string SeedKey(LevelName level) {
  return Key(level, "Seed");
}

std::string EnterToLocationKey(LevelName level) {
  return Join("EnterToLocation_", Engine::EnumToString(level));
}

std::string DinoLevelKey(std::string_view enemyTemplateName) {
  return Join("DinoLevel_", enemyTemplateName);
}

std::string BuildingUnlockedKey(BuildingType type) {
  return WithNumber("Building Unlocked: ", type);
}

std::string BuildingConstructedKey(BuildingType type) {
  return WithNumber("Building Contructed: ", type);
}

std::string BlockageCleanedKey(BlockageType type) {
  return WithNumber("Blockage Cleaned: ", type);
}

std::string CurrentHpKey(TargetType target) {
  return Key(target, "CurrentHp");
}

std::string SavedWeaponKey(TargetType target) {
  return Key(target, "SavedWeapon");
}

std::string SavedPickaxeKey(TargetType target) {
  return Key(target, "SavedPickaxe");
}

// Extends the saved weapon key with the index in decimal and no separator: index 12 for the player
// gives "PlayerSavedWeapon12Seen".
std::string SavedWeaponSeenKey(TargetType target, int index) {
  return Join(SavedWeaponKey(target), std::to_string(index), "Seen");
}

std::string SavedPickaxeSeenKey(TargetType target, int index) {
  return Join(SavedPickaxeKey(target), std::to_string(index), "Seen");
}

std::string BuildingStageKey(BuildingType type) {
  return Key(type, "Stage");
}

std::string ConstructionStageRemainingKey(BuildingType type, int stage, PickupType kind) {
  return Join(Key(type, "ConstructionStageRemaining"), std::to_string(stage), Engine::EnumToString(kind));
}

std::string AdOfferAvailableKey(std::string_view shopItemName) {
  return Join(shopItemName, "IsAdOfferAvailable");
}

// The whole message is part of the key, so rewording a message gives it a new, unset key.
std::string TutorialEventMessageKey(std::string_view message) {
  return Join("TutorialEventMessage: <color=green>", message, "</color>");
}

}  // namespace Infrastructure::PlayerProgress::PrefsKeys
