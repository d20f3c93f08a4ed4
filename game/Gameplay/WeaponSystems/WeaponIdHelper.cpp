/*
 * Splits weapon ids into family and tier by arithmetic, and keeps one shared table of weapon
 * static data. The family and tier queries all go through Place, so they agree on which ids are
 * tiered, and none of them touches the table. Get brings the table up to date before it looks an
 * id up.
 */
#include "game/Gameplay/WeaponSystems/WeaponIdHelper.h"

#include <array>
#include <cstdint>

#include "engine/Content/AssetDatabase.h"
#include "game/Gameplay/StaticData/StaticDataService.h"

namespace Gameplay::WeaponSystems {
namespace {

using Common::ConstantsAndEnums::WeaponId;

constexpr std::array<WeaponId, 3> TieredFamilies = {WeaponId::PlayerAxe001, WeaponId::NPCForestAxe001,
                                                    WeaponId::NPCBattleZoneAxe001};

// The tiered family the id belongs to, with its tier; none for an untiered id.
struct Placement {
  WeaponId family;
  int tier;
};
std::optional<Placement> Place(WeaponId weaponId) noexcept {
  // Widened to 64 bits so that the subtraction below cannot overflow for any 32-bit id.
  const std::int64_t id = static_cast<std::int32_t>(weaponId);
  for (WeaponId family : TieredFamilies) {
    const std::int64_t offset = id - static_cast<std::int32_t>(family);
    // An offset of 400 gives tier 5; 450 is no multiple of the step and is passed over; 1900 would
    // be tier 20, beyond the 19, so the next family is tried.
    if (offset < 0 || offset % WeaponIdHelper::TierStep != 0) continue;
    const std::int64_t tier = offset / WeaponIdHelper::TierStep + 1;
    if (tier <= WeaponIdHelper::TiersPerFamily) return Placement{family, static_cast<int>(tier)};
  }
  return std::nullopt;
}

StaticData::StaticDataService& Table() {
  static StaticData::StaticDataService table;
  return table;
}

}  // namespace

StaticData::WeaponStaticData& WeaponIdHelper::Get(WeaponId weaponId) {
  StaticData::StaticDataService& table = Table();
  if (table.loadedFrom() != Engine::AssetDatabase::Current() || table.IsStale()) table.Load();
  return table.GetWeaponData(weaponId);
}

void WeaponIdHelper::Reset() {
  Table() = StaticData::StaticDataService();
}

WeaponId WeaponIdHelper::Family(WeaponId weaponId) noexcept {
  const auto placement = Place(weaponId);
  return placement ? placement->family : weaponId;
}

int WeaponIdHelper::Tier(WeaponId weaponId) noexcept {
  const auto placement = Place(weaponId);
  return placement ? placement->tier : 1;
}

bool WeaponIdHelper::IsTiered(WeaponId weaponId) noexcept {
  return Place(weaponId).has_value();
}

std::optional<WeaponId> WeaponIdHelper::WithTier(WeaponId family, int tier) noexcept {
  const auto placement = Place(family);
  if (!placement || tier < 1 || tier > TiersPerFamily) return std::nullopt;
  // Counts from the family's base, not from the id passed in: a tier 5 id with tier 2 gives base +
  // 100.
  return static_cast<WeaponId>(static_cast<std::int32_t>(placement->family) + TierStep * (tier - 1));
}

}  // namespace Gameplay::WeaponSystems
