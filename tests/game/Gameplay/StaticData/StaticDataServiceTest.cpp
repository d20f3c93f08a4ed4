// The weapon static data the game ships, read the way the game reads it: by weapon id through the
// static data service over an asset database of the real content folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Log.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Gameplay/StaticData/StaticDataService.h"
#include "game/Gameplay/StaticData/WeaponStaticData.h"
#include "game/Gameplay/WeaponSystems/WeaponList.h"
#include "tests/support/TempContent.h"

namespace {
namespace fs = std::filesystem;
using Common::ConstantsAndEnums::WeaponId;
using Common::ConstantsAndEnums::WeaponType;
using Gameplay::StaticData::StaticDataService;
using Gameplay::StaticData::WeaponStaticData;

// Checks the weapon numbers in the content folder, and the rules of the service that serves them,
// by loading real assets and looking weapons up by id. The fixture opens a database and makes it
// current, since Load() finds its assets through the current database; a test then calls Load()
// and asks GetWeaponData() for the entries. Lookups expected to fail go through a helper that
// turns the exception into text, so the whole message can be compared. The last two tests use no
// fixture: one writes a small content folder of its own, the other runs with no current database.
std::string LookupFailure(const StaticDataService& service, WeaponId id) {
  try {
    (void)service.GetWeaponData(id);
  } catch (const std::out_of_range& e) {
    return e.what();
  }
  return "no exception";
}

// googletest builds a new fixture object for each test, so each starts with its own database and a
// service that has loaded nothing yet.
class ShippedWeaponsTest : public ::testing::Test {
protected:
  // The path is joined by literal concatenation, so CHOPSAURUS_SOURCE_DIR has to expand to a
  // string literal.
  ShippedWeaponsTest() : db(CHOPSAURUS_SOURCE_DIR "/content") { db.MakeCurrent(); }
  Engine::AssetDatabase db;
  StaticDataService service;
};

struct ShippedWeapon {
  WeaponId id;
  WeaponType type;
  float damage;  // at weapon strength 0 and the multiplier at 1
  float criticalChance;
  bool ignoresArmor;
};

TEST_F(ShippedWeaponsTest, EveryPlayerWeaponLoadsWithItsBalanceNumbers) {
  // The axes gain one point of critical chance per step, from 5 for PlayerAxe001 to 23 for
  // PlayerAxe019. The kick and Mjolnir are the two rows that ignore armor.
  const ShippedWeapon table[] = {
      {WeaponId::PlayerAxe001, WeaponType::Weapon, 10, 5, false},
      {WeaponId::PlayerAxe002, WeaponType::Weapon, 13, 6, false},
      {WeaponId::PlayerAxe003, WeaponType::Weapon, 16, 7, false},
      {WeaponId::PlayerAxe004, WeaponType::Weapon, 20, 8, false},
      {WeaponId::PlayerAxe005, WeaponType::Weapon, 25, 9, false},
      {WeaponId::PlayerAxe006, WeaponType::Weapon, 31, 10, false},
      {WeaponId::PlayerAxe007, WeaponType::Weapon, 38, 11, false},
      {WeaponId::PlayerAxe008, WeaponType::Weapon, 46, 12, false},
      {WeaponId::PlayerAxe009, WeaponType::Weapon, 56, 13, false},
      {WeaponId::PlayerAxe010, WeaponType::Weapon, 68, 14, false},
      {WeaponId::PlayerAxe011, WeaponType::Weapon, 82, 15, false},
      {WeaponId::PlayerAxe012, WeaponType::Weapon, 99, 16, false},
      {WeaponId::PlayerAxe013, WeaponType::Weapon, 119, 17, false},
      {WeaponId::PlayerAxe014, WeaponType::Weapon, 143, 18, false},
      {WeaponId::PlayerAxe015, WeaponType::Weapon, 172, 19, false},
      {WeaponId::PlayerAxe016, WeaponType::Weapon, 207, 20, false},
      {WeaponId::PlayerAxe017, WeaponType::Weapon, 249, 21, false},
      {WeaponId::PlayerAxe018, WeaponType::Weapon, 299, 22, false},
      {WeaponId::PlayerAxe019, WeaponType::Weapon, 359, 23, false},
      {WeaponId::PlayerPickaxe, WeaponType::Pickaxe, 12, 5, false},
      {WeaponId::PlayerKick, WeaponType::Leg, 40, 0, true},
      {WeaponId::PlayerAxeMjolnir, WeaponType::Weapon, 40, 20, true},
  };
  // Starts before Load() so that anything logged while loading is caught; a capture begun later
  // would miss it.
  Engine::LogCapture capture;
  service.Load();
  EXPECT_TRUE(db.Errors().empty()) << TestSupport::Faults(db);
  EXPECT_TRUE(capture.Lines().empty());  // no repeated ids, no missing database
  for (const ShippedWeapon& w : table) {
    const std::string name = Engine::EnumToString(w.id);
    // A weapon missing from the content throws here, which fails the test at that weapon and
    // leaves the later rows unchecked.
    WeaponStaticData& data = service.GetWeaponData(w.id);
    EXPECT_EQ(data.weaponId, w.id) << name;
    EXPECT_EQ(data.name(), name) << "files are named after their weapon";
    EXPECT_EQ(data.weaponType, w.type) << name;
    // An assertion rather than an expectation, because the next check dereferences damage.
    ASSERT_NE(data.damage.Get(), nullptr) << name;
    EXPECT_FLOAT_EQ(data.damage->GetValue(), w.damage) << name;
    EXPECT_FLOAT_EQ(data.criticalChance.Value(), w.criticalChance) << name;
    EXPECT_EQ(data.isIgnoringArmor, w.ignoresArmor) << name;
  }
}

TEST_F(ShippedWeaponsTest, PlayerDamageScalesWithTheSharedMultiplierButTheKickDoesNot) {
  service.Load();
  // The weapons' damage formulas read this same loaded object, so a change to it after
  // service.Load() shows in the next GetValue() without loading again.
  auto* multiplier = db.Load<Common::DataStructures::NumberVariables::FloatVariable>(
      "Data/StaticData/Weapons/Damage/PlayerDamageMultiplier");
  ASSERT_NE(multiplier, nullptr) << TestSupport::Faults(db);
  multiplier->value = 2.0f;
  // Base damage times 2: 10 gives 20, 359 gives 718, 12 gives 24 and Mjolnir's 40 gives 80. The
  // kick stays at 40 because its damage does not use the multiplier.
  EXPECT_FLOAT_EQ(service.GetWeaponData(WeaponId::PlayerAxe001).damage->GetValue(), 20.0f);
  EXPECT_FLOAT_EQ(service.GetWeaponData(WeaponId::PlayerAxe019).damage->GetValue(), 718.0f);
  EXPECT_FLOAT_EQ(service.GetWeaponData(WeaponId::PlayerPickaxe).damage->GetValue(), 24.0f);
  EXPECT_FLOAT_EQ(service.GetWeaponData(WeaponId::PlayerAxeMjolnir).damage->GetValue(), 80.0f);
  EXPECT_FLOAT_EQ(service.GetWeaponData(WeaponId::PlayerKick).damage->GetValue(), 40.0f);
}

TEST_F(ShippedWeaponsTest, AWeaponWithoutDataIsAnErrorThatNamesIt) {
  EXPECT_EQ(LookupFailure(service, WeaponId::PlayerAxe001),
            "No weapon data for weapon id PlayerAxe001 in Assets/Resources/Data/StaticData/Weapons")
      << "before Load() nothing is known";
  service.Load();
  // An id the enum knows but the loaded folder has no asset for.
  EXPECT_EQ(LookupFailure(service, WeaponId::NPCForestAxe003),
            "No weapon data for weapon id NPCForestAxe003 in Assets/Resources/Data/StaticData/Weapons");
  // No enumerator has the value -1, so the message falls back to the number where a name would
  // stand.
  EXPECT_EQ(LookupFailure(service, static_cast<WeaponId>(-1)),
            "No weapon data for weapon id -1 in Assets/Resources/Data/StaticData/Weapons");
  EXPECT_EQ(LookupFailure(service, WeaponId::PlayerAxe001), "no exception");
}

TEST_F(ShippedWeaponsTest, TheShippedWeaponListIsWhatFetchingWouldGive) {
  auto* list = Gameplay::WeaponSystems::WeaponList::Instance();
  ASSERT_NE(list, nullptr) << TestSupport::Faults(db);
  std::vector<std::string> shipped;
  // An empty slot gets a placeholder instead of being dereferenced, so it shows up as a readable
  // difference in the comparison below.
  for (const auto& entry : list->weaponList) shipped.push_back(entry ? db.PathOf(*entry.Get()) : "<empty>");

  // Fetching fills a separate list, so the shipped one is not what gets changed and the two can be
  // compared.
  Gameplay::WeaponSystems::WeaponList fetched;
  fetched.FetchWeapons();
  std::vector<std::string> current;
  for (const auto& entry : fetched.weaponList) current.push_back(db.PathOf(*entry.Get()));
  // Vector equality covers order and duplicates as well as content, so a list with the right
  // weapons in another order also fails.
  EXPECT_EQ(shipped, current) << "run FetchWeapons on GlobalConfigs/WeaponList after adding or removing weapons";
  // A lower bound equal to the rows of the balance table above: new weapons may be added, but a
  // fetch that finds too few fails even if the shipped list is equally short.
  EXPECT_GE(current.size(), 22u);
  EXPECT_TRUE(db.Errors().empty()) << TestSupport::Faults(db);
}

TEST(StaticDataServiceTest, TheFirstAssetOfARepeatedIdStaysAndTheRepeatIsNamed) {
  TestSupport::TempContent content;
  // The two files share an id and differ in critical chance, 7 against 70, so the value read back
  // tells which one was kept. The name prefixes put A_Axe ahead of B_AxeCopy.
  content.Write("Data/Arsenal/A_Axe.json", R"({ "$type": "WeaponStaticData", "weaponId": "PlayerAxe003",
    "criticalChance": { "constantValue": 7 } })");
  content.Write("Data/Arsenal/B_AxeCopy.json", R"({ "$type": "WeaponStaticData", "weaponId": "PlayerAxe003",
    "criticalChance": { "constantValue": 70 } })");
  content.Write("Data/Arsenal/C_Kick.json",
                R"({ "$type": "WeaponStaticData", "weaponId": "PlayerKick", "weaponType": "Leg" })");
  content.Write("Data/Arsenal/Multiplier.json", R"({ "$type": "FloatVariable", "value": 1 })");  // not a weapon
  // A valid weapon in the folder that a service uses by default. It must stay unknown to a service
  // that was given another folder.
  content.Write("Data/StaticData/Weapons/Elsewhere.json",
                R"({ "$type": "WeaponStaticData", "weaponId": "PlayerPickaxe" })");
  Engine::AssetDatabase db(content.root());
  db.MakeCurrent();
  Engine::LogCapture capture;

  // The service takes the folder with its Assets/Resources prefix, while the files above were
  // written relative to the content root as Data/Arsenal.
  StaticDataService service("Assets/Resources/Data/Arsenal");
  service.Load();
  EXPECT_TRUE(db.Errors().empty()) << TestSupport::Faults(db);
  EXPECT_FLOAT_EQ(service.GetWeaponData(WeaponId::PlayerAxe003).criticalChance.Value(), 7.0f);
  EXPECT_EQ(service.GetWeaponData(WeaponId::PlayerKick).weaponType, WeaponType::Leg);
  EXPECT_EQ(capture.Count("Weapon data Data/Arsenal/B_AxeCopy repeats the weapon id PlayerAxe003 of "
                          "Data/Arsenal/A_Axe; keeping the first."),
            1);
  // Only the folder it was given.
  EXPECT_EQ(LookupFailure(service, WeaponId::PlayerPickaxe),
            "No weapon data for weapon id PlayerPickaxe in Assets/Resources/Data/Arsenal");

  // Loading again starts over rather than piling up.
  capture.Clear();
  // Were the earlier entries still there, A_Axe, B_AxeCopy and C_Kick would each meet a known id
  // and log three repeats; starting from nothing leaves the one real repeat.
  service.Load();
  EXPECT_EQ(capture.CountContaining("repeats the weapon id"), 1);
  EXPECT_FLOAT_EQ(service.GetWeaponData(WeaponId::PlayerAxe003).criticalChance.Value(), 7.0f);
}

TEST(StaticDataServiceTest, WithoutADatabaseNothingLoadsAndTheReasonIsLogged) {
  // The current database is global to the process, so this test depends on earlier ones leaving
  // none behind. It stops here rather than fail later for a misleading reason.
  ASSERT_EQ(Engine::AssetDatabase::Current(), nullptr) << "another test left a database current";
  Engine::LogCapture capture;
  StaticDataService service;
  // Load() reports the missing database in the log and returns normally; the failure reaches a
  // caller at the first lookup, as for any unknown id.
  service.Load();
  EXPECT_EQ(capture.Count("StaticDataService: no asset database to load weapon data from "
                          "Assets/Resources/Data/StaticData/Weapons"),
            1);
  EXPECT_THROW((void)service.GetWeaponData(WeaponId::PlayerAxe001), std::out_of_range);
}

}  // namespace
