// The values of the shared enumerations that other code leans on: keys, sentinels, gaps, families.
#include <charconv>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/Core/EnumNames.h"
#include "game/Common/ConstantsAndEnums/EntityProperties.h"
#include "game/Common/ConstantsAndEnums/EnumKeys.h"
#include "game/Common/ConstantsAndEnums/Enums.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Common/ConstantsAndEnums/LevelType.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Common/ConstantsAndEnums/WeaponId.h"

namespace {

namespace CE = Common::ConstantsAndEnums;
using CE::Enums::BlockageType;
using CE::Enums::BuildingType;

TEST(EnumKeysTest, KeysAreTheMemberNameThenTheSuffix) {
  EXPECT_EQ(CE::Key(CE::LevelName::Forest, "NumberOfTimesEntered"), "ForestNumberOfTimesEntered");
  EXPECT_EQ(CE::Key(CE::LevelName::ForestTutorial, "NumberOfTimesEntered"), "ForestTutorialNumberOfTimesEntered");
  EXPECT_EQ(CE::Key(BuildingType::DinoFarmTRex, "Stage"), "DinoFarmTRexStage");
  EXPECT_EQ(CE::Key(BuildingType::BlacksmithHub01, "Stage"), "BlacksmithHub01Stage");
  EXPECT_EQ(CE::Key(CE::LevelType::DinoFarm_TRex, ""), "DinoFarm_TRex");
  // A value stored by an older build has no name; its key uses the digits.
  EXPECT_EQ(CE::Key(static_cast<BlockageType>(5), "Cleared"), "5Cleared");
}

template <class E>
void ExpectNoneIsAboveEveryMember() {
  EXPECT_EQ(static_cast<std::int32_t>(E::None), INT32_MAX);
  for (const auto& entry : Engine::EnumMembers<E>()) {
    if (entry.value != E::None) {
      EXPECT_LT(entry.value, E::None) << entry.name;
    }
  }
}

TEST(SharedEnumValuesTest, NoneIsTheLargestValueForTargetsAndWeapons) {
  ExpectNoneIsAboveEveryMember<CE::TargetType>();
  ExpectNoneIsAboveEveryMember<CE::WeaponId>();
}

TEST(SharedEnumValuesTest, BlockageTypeFiveHasNoNameAndFormatsAsDigits) {
  const auto five = static_cast<BlockageType>(5);
  EXPECT_EQ(Engine::EnumToString(five), "5");
  EXPECT_EQ(Engine::EnumFromString<BlockageType>("5"), five);
  EXPECT_EQ(Engine::EnumToString(static_cast<BlockageType>(4)), "TotemBattleZone");
  EXPECT_EQ(Engine::EnumToString(static_cast<BlockageType>(6)), "DinoFarm");
}

// Parses "<family><3-digit tier>"; false when the name is not of that family.
bool TierOf(std::string_view name, std::string_view family, int& tier) {
  if (!name.starts_with(family) || name.size() != family.size() + 3) return false;
  const char* first = name.data() + family.size();
  const auto [end, ec] = std::from_chars(first, first + 3, tier);
  return ec == std::errc() && end == first + 3;
}

TEST(SharedEnumValuesTest, WeaponIdFamiliesReadTierFromTheNumber) {
  struct Family {
    std::string_view prefix;
    std::int32_t base;
    int members = 0;
  };
  Family families[] = {{"PlayerAxe", 0}, {"NPCForestAxe", 20000}, {"NPCBattleZoneAxe", 30000}};
  for (const auto& entry : Engine::EnumMembers<CE::WeaponId>()) {
    for (Family& family : families) {
      int tier = 0;
      if (!TierOf(entry.name, family.prefix, tier)) continue;
      ++family.members;
      EXPECT_GE(tier, 1) << entry.name;
      EXPECT_LE(tier, 19) << entry.name;
      EXPECT_EQ(static_cast<std::int32_t>(entry.value), family.base + 100 * (tier - 1)) << entry.name;
    }
  }
  // Names are unique (checked elsewhere), so 19 members with tiers in 1..19 are tiers 1 to 19.
  for (const Family& family : families) EXPECT_EQ(family.members, 19) << family.prefix;

  // The axe families, Mjolnir, pickaxe, kick, ten creature weapons and None.
  EXPECT_EQ(Engine::EnumMembers<CE::WeaponId>().size(), 3u * 19u + 3u + 10u + 1u);
  // Mjolnir sits outside the player's tier run, below the pickaxe.
  EXPECT_GT(CE::WeaponId::PlayerAxeMjolnir, CE::WeaponId::PlayerAxe019);
  EXPECT_LT(CE::WeaponId::PlayerAxeMjolnir, CE::WeaponId::PlayerPickaxe);
}

TEST(SharedEnumValuesTest, EntityPropertiesFlags) {
  using CE::EntityProperties;
  const EntityProperties skin = EntityProperties::None | EntityProperties::SkinLoader;
  EXPECT_EQ(skin, EntityProperties::SkinLoader);
  EXPECT_TRUE(CE::HasFlag(skin, EntityProperties::SkinLoader));
  EXPECT_FALSE(CE::HasFlag(EntityProperties::None, EntityProperties::SkinLoader));
  EXPECT_EQ(skin & EntityProperties::None, EntityProperties::None);
  // As with any flags test, the empty flag is always present.
  EXPECT_TRUE(CE::HasFlag(EntityProperties::None, EntityProperties::None));
}

// Flags are tested bit by bit, so every member other than None must be a single bit.
template <class E>
void ExpectMembersAreSingleBits() {
  for (const auto& entry : Engine::EnumMembers<E>()) {
    const auto bits = static_cast<std::uint32_t>(entry.value);
    if (entry.name == "None") {
      EXPECT_EQ(bits, 0u);
      continue;
    }
    EXPECT_TRUE(bits != 0 && (bits & (bits - 1)) == 0) << entry.name << " = " << bits;
  }
}

TEST(SharedEnumValuesTest, FlagMembersArePowersOfTwo) {
  ExpectMembersAreSingleBits<CE::EntityProperties>();
  ExpectMembersAreSingleBits<CE::LayerController::Layers>();
}

}  // namespace
