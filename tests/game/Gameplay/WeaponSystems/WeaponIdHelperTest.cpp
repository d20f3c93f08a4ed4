// Weapon ids as family and tier, and the static lookup from id to the shipped static data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/EnumNames.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Gameplay/StaticData/WeaponStaticData.h"
#include "game/Gameplay/WeaponSystems/WeaponIdHelper.h"
#include "tests/support/TempContent.h"

namespace {
namespace fs = std::filesystem;
using Common::ConstantsAndEnums::WeaponId;
using Gameplay::WeaponSystems::WeaponIdHelper;

// One weapon id with the family, tier and tiered flag expected for it. The tests first check the
// arithmetic between ids, families and tiers, from a hand-written table and then against the names
// in the enumeration itself, and check that building an id from family and tier reverses the
// reading. The later tests use the static lookup, which answers from whichever asset database is
// current, so each makes its database current before asking and the fixture resets the lookup
// afterwards.
struct PlacementCase {
  WeaponId id;
  WeaponId family;
  int tier;
  bool tiered;
};

TEST(WeaponIdHelperTest, FamilyAndTierReadFromTheId) {
  const PlacementCase cases[] = {
      {WeaponId::PlayerAxe001, WeaponId::PlayerAxe001, 1, true},
      {WeaponId::PlayerAxe002, WeaponId::PlayerAxe001, 2, true},
      {WeaponId::PlayerAxe019, WeaponId::PlayerAxe001, 19, true},
      {WeaponId::NPCForestAxe001, WeaponId::NPCForestAxe001, 1, true},
      {WeaponId::NPCForestAxe007, WeaponId::NPCForestAxe001, 7, true},
      {WeaponId::NPCBattleZoneAxe019, WeaponId::NPCBattleZoneAxe001, 19, true},
      // Outside every tier run: each its own family of one.
      {WeaponId::PlayerAxeMjolnir, WeaponId::PlayerAxeMjolnir, 1, false},
      {WeaponId::PlayerPickaxe, WeaponId::PlayerPickaxe, 1, false},
      {WeaponId::PlayerKick, WeaponId::PlayerKick, 1, false},
      {WeaponId::VelociraptorForestClaws, WeaponId::VelociraptorForestClaws, 1, false},
      {WeaponId::StegosaurusJaws, WeaponId::StegosaurusJaws, 1, false},
      {WeaponId::None, WeaponId::None, 1, false},
      // Numbers no weapon has: just past the last tier, between tiers, before the first.
      {static_cast<WeaponId>(1900), static_cast<WeaponId>(1900), 1, false},
      {static_cast<WeaponId>(20050), static_cast<WeaponId>(20050), 1, false},
      {static_cast<WeaponId>(-1), static_cast<WeaponId>(-1), 1, false},
  };
  for (const PlacementCase& c : cases) {
    const std::string name = Engine::EnumToString(c.id);
    EXPECT_EQ(WeaponIdHelper::Family(c.id), c.family) << name;
    EXPECT_EQ(WeaponIdHelper::Tier(c.id), c.tier) << name;
    EXPECT_EQ(WeaponIdHelper::IsTiered(c.id), c.tiered) << name;
  }
}

TEST(WeaponIdHelperTest, EveryNamedTierAgreesWithItsNumber) {
  // The enumeration's names carry the tier ("NPCForestAxe007"); the numbers must say the same.
  int tiered = 0;
  for (const auto& member : Engine::EnumMembers<WeaponId>()) {
    const std::string name(member.name);
    // Decides from the name alone whether an id should be tiered: it must contain "Axe" and end in
    // three digits. NPCForestAxe007 passes, PlayerAxeMjolnir fails on its last three letters, and
    // PlayerPickaxe fails because its "axe" is in lower case. The length test comes before the
    // subtraction, which would wrap around for a shorter name.
    const bool axeTier = name.find("Axe") != std::string::npos && name.size() > 3 &&
                         name.find_first_not_of("0123456789", name.size() - 3) == std::string::npos;
    EXPECT_EQ(WeaponIdHelper::IsTiered(member.value), axeTier) << name;
    if (!axeTier) continue;
    ++tiered;
    // The leading zeros do no harm, since stoi reads base ten by default: "007" gives 7.
    const int tier = std::stoi(name.substr(name.size() - 3));
    EXPECT_EQ(WeaponIdHelper::Tier(member.value), tier) << name;
    const WeaponId family = WeaponIdHelper::Family(member.value);
    // The family is named by its first tier, so NPCForestAxe007 must lead to NPCForestAxe001.
    EXPECT_EQ(Engine::EnumToString(family), name.substr(0, name.size() - 3) + "001") << name;
    // Going back from family and tier must give the id the loop started from.
    EXPECT_EQ(WeaponIdHelper::WithTier(family, tier), member.value) << name;
  }
  // Three families are tiered: the player's axes, the forest axes and the battle zone axes. The
  // count also keeps the test from passing when the loop matched no names, or when a tier is
  // absent from the enumeration.
  EXPECT_EQ(tiered, 3 * WeaponIdHelper::TiersPerFamily);
}

TEST(WeaponIdHelperTest, WithTierStaysInsideTieredFamilies) {
  EXPECT_EQ(WeaponIdHelper::WithTier(WeaponId::PlayerAxe007, 3), WeaponId::PlayerAxe003);  // any member names it
  EXPECT_EQ(WeaponIdHelper::WithTier(WeaponId::NPCBattleZoneAxe001, 19), WeaponId::NPCBattleZoneAxe019);
  // Tiers start at 1, so 0 is refused and does not fall back to the first tier.
  EXPECT_EQ(WeaponIdHelper::WithTier(WeaponId::PlayerAxe001, 0), std::nullopt);
  EXPECT_EQ(WeaponIdHelper::WithTier(WeaponId::PlayerAxe001, 20), std::nullopt);  // would be 1900
  // Tier reports 1 for the kick, yet asking for that tier gives nothing, because an id outside the
  // tiered families has none to choose from.
  EXPECT_EQ(WeaponIdHelper::WithTier(WeaponId::PlayerKick, 1), std::nullopt);
  EXPECT_EQ(WeaponIdHelper::WithTier(WeaponId::PlayerPickaxe, 2), std::nullopt);
}

class WeaponIdHelperLookupTest : public ::testing::Test {
protected:
  // The lookup's table is static and would otherwise outlive the test, along with what it holds
  // from a database that is destroyed when the test body ends.
  void TearDown() override { WeaponIdHelper::Reset(); }

  static float DamageOf(WeaponId id) { return WeaponIdHelper::Get(id).damage->GetValue(); }
};

TEST_F(WeaponIdHelperLookupTest, FindsTheShippedWeaponsOfTheCurrentDatabase) {
  Engine::AssetDatabase db(CHOPSAURUS_SOURCE_DIR "/content");
  db.MakeCurrent();
  EXPECT_EQ(WeaponIdHelper::Get(WeaponId::PlayerAxe002).weaponId, WeaponId::PlayerAxe002);
  EXPECT_FLOAT_EQ(DamageOf(WeaponId::PlayerAxe002), 13.0f);
  EXPECT_EQ(WeaponIdHelper::Get(WeaponId::PlayerKick).weaponType, Common::ConstantsAndEnums::WeaponType::Leg);
  // Written as a try block because the text of the exception is checked too, which EXPECT_THROW
  // alone would not do.
  try {
    (void)WeaponIdHelper::Get(WeaponId::StegosaurusJaws);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    // The message gives the id by its enumeration name and not as a number.
    EXPECT_STREQ(e.what(), "No weapon data for weapon id StegosaurusJaws in Assets/Resources/Data/StaticData/Weapons");
  }
}

TEST_F(WeaponIdHelperLookupTest, ANewDatabaseIsReadAgainRatherThanTrustingTheOldTable) {
  TestSupport::TempContent content;
  // A formula that is just the number 77, far from the shipped 13, so the value shows which
  // database answered.
  content.Write("Data/StaticData/Weapons/Hit.json", R"({ "$type": "BalanceFormula", "priceFormula": "77" })");
  content.Write(
      "Data/StaticData/Weapons/Axe.json",
      R"({ "$type": "WeaponStaticData", "weaponId": "PlayerAxe002", "damage": {"$ref": "Data/StaticData/Weapons/Hit"} })");
  const fs::path& root = content.root();

  // One storage for both, so the second database sits at the first one's address: the lookup
  // must notice that the assets it holds are gone, not only that the database pointer changed.
  std::optional<Engine::AssetDatabase> db;
  db.emplace(CHOPSAURUS_SOURCE_DIR "/content");
  db->MakeCurrent();
  EXPECT_FLOAT_EQ(DamageOf(WeaponId::PlayerAxe002), 13.0f);
  // The old database is destroyed before the new one is built in the same storage. From here until
  // the next lookup the helper's table still belongs to the destroyed one.
  db.reset();
  db.emplace(root);
  db->MakeCurrent();
  EXPECT_FLOAT_EQ(DamageOf(WeaponId::PlayerAxe002), 77.0f);
  // The temporary content defines only PlayerAxe002. Any other id must throw, which also shows
  // that entries of the former table were dropped and not merged with the new ones.
  EXPECT_THROW((void)WeaponIdHelper::Get(WeaponId::PlayerAxe001), std::out_of_range);
  db.reset();
  // And a database of another address is read too.
  Engine::AssetDatabase shipped(CHOPSAURUS_SOURCE_DIR "/content");
  shipped.MakeCurrent();
  // Back from 77 to 13, so the table is rebuilt on each change of database and not just on the
  // first.
  EXPECT_FLOAT_EQ(DamageOf(WeaponId::PlayerAxe002), 13.0f);
}

}  // namespace
