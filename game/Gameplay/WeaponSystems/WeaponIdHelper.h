#pragma once
// Weapon ids read as a family and a tier: a tiered family's tier n is its base + 100 * (n - 1),
// for the player's axes (base PlayerAxe001), the forest villagers' axes (NPCForestAxe001) and the
// battle-zone villagers' axes (NPCBattleZoneAxe001), 19 tiers each. Every other weapon is a family
// of its own with the single tier 1.
//
// Get() is the static lookup from id to static data, built on first use from every weapon static
// data asset of the current asset database and rebuilt when that database changes.
#include <optional>

#include "game/Common/ConstantsAndEnums/WeaponId.h"

namespace Gameplay::StaticData {
class WeaponStaticData;
}

namespace Gameplay::WeaponSystems {

class WeaponIdHelper {
public:
  using WeaponId = Common::ConstantsAndEnums::WeaponId;

  static constexpr int TiersPerFamily = 19;
  static constexpr int TierStep = 100;

  // Never null; an id without data is a programming error: std::out_of_range naming it.
  [[nodiscard]] static StaticData::WeaponStaticData& Get(WeaponId weaponId);
  // Forgets the table; the next Get() builds it again (for content reloaded in place).
  static void Reset();

  // The family's tier-1 id: Family(PlayerAxe005) is PlayerAxe001; an untiered id is its own family.
  [[nodiscard]] static WeaponId Family(WeaponId weaponId) noexcept;
  // 1 for PlayerAxe001 … 19 for PlayerAxe019; 1 for an untiered weapon.
  [[nodiscard]] static int Tier(WeaponId weaponId) noexcept;
  [[nodiscard]] static bool IsTiered(WeaponId weaponId) noexcept;
  // The id of a tier of a tiered family (any member of the family names it); none when the family
  // is not tiered or the tier is outside 1 … TiersPerFamily.
  [[nodiscard]] static std::optional<WeaponId> WithTier(WeaponId family, int tier) noexcept;
};

}  // namespace Gameplay::WeaponSystems
