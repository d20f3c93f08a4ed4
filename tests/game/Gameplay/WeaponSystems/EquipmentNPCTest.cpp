// Villagers' and creatures' equipment: random draws from the variant lists (every variant, nothing
// else), empty lists, and the creature's three ways to arm itself.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Gameplay/WeaponSystems/EquipmentEnemy.h"
#include "game/Gameplay/WeaponSystems/EquipmentNPCAggressor.h"
#include "game/Gameplay/WeaponSystems/EquipmentNPCGatherer.h"
#include "game/Gameplay/WeaponSystems/WeaponPickaxeSwitcher.h"
#include "tests/game/Gameplay/WeaponSystems/EquipmentTestSupport.h"

namespace EquipmentTesting {
namespace {

using Gameplay::WeaponSystems::EquipmentEnemy;
using Gameplay::WeaponSystems::EquipmentNPCAggressor;
using Gameplay::WeaponSystems::EquipmentNPCGatherer;
using Gameplay::WeaponSystems::WeaponPickaxeSwitcher;

// Villagers get randomly drawn tools and creatures get a fixed weapon, all through slots that
// build from a fake factory. A test assembles a root with its slots, calls Initialize and reads
// what the slots hold and show. The draws come from the global random generator, so the tests that
// collect draws seed it first. The factory's count of created weapons shows whether anything was
// built at all. These lists serve both as the variants handed out and as the expected result.
const std::vector<WeaponId> kAxes = {WeaponId::NPCForestAxe001, WeaponId::NPCForestAxe002, WeaponId::NPCForestAxe003};
// SetUp registers the axes in a loop but these ids one by one, so a new pickaxe id here needs its
// own factory.Add there.
const std::vector<WeaponId> kPickaxes = {WeaponId::PlayerPickaxe, WeaponId::NPCBattleZoneAxe001};

class EquipmentNPCTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (WeaponId id : kAxes) factory.Add(id, WeaponType::Weapon, 8.0f);
    factory.Add(WeaponId::PlayerPickaxe, WeaponType::Pickaxe, 6.0f);
    factory.Add(WeaponId::NPCBattleZoneAxe001, WeaponType::Pickaxe, 7.0f);
    // The damages 12 and 40, together with the 42 of the creature's own formula, let a damage
    // value alone tell where a creature's weapon came from.
    factory.Add(WeaponId::VelociraptorForestClaws, WeaponType::Weapon, 12.0f);
    factory.Add(WeaponId::TRexIslandJaws, WeaponType::Weapon, 40.0f);
  }

  struct Gatherer {
    EquipmentNPCGatherer* equipment;
    WeaponSlot* hand;
    WeaponSlot* back;
    WeaponSlot* pickHand;
    WeaponSlot* pickBack;
  };
  // Leaves Initialize to the caller, so a test can still change the variant lists. The equipment
  // and the switcher must be given the same four slots; otherwise the switcher would show and hide
  // models other than the ones equipped.
  Gatherer MakeGatherer() {
    auto* root = Engine::GameObject::Create("Villager");
    Gatherer g{root->AddComponent<EquipmentNPCGatherer>(), MakeSlot("Hand", root->transform(), &factory),
               MakeSlot("Back", root->transform(), &factory), MakeSlot("PickHand", root->transform(), &factory),
               MakeSlot("PickBack", root->transform(), &factory)};
    g.equipment->weaponSlotRightHand = g.hand;
    g.equipment->weaponSlotBack = g.back;
    g.equipment->pickaxeSlotRightHand = g.pickHand;
    g.equipment->pickaxeSlotBack = g.pickBack;
    g.equipment->weaponVariants = kAxes;
    g.equipment->pickaxeVariants = kPickaxes;
    auto* switcher = root->AddComponent<WeaponPickaxeSwitcher>();
    switcher->weaponSlotRightHand = g.hand;
    switcher->weaponSlotBack = g.back;
    switcher->pickaxeSlotRightHand = g.pickHand;
    switcher->pickaxeSlotBack = g.pickBack;
    g.equipment->weaponPickaxeSwitcher = switcher;
    return g;
  }
  // A fighting villager with the axes as variants; returns its hand slot.
  WeaponSlot* MakeWarrior(EquipmentNPCAggressor** equipment) {
    auto* root = Engine::GameObject::Create("Warrior");
    *equipment = root->AddComponent<EquipmentNPCAggressor>();
    WeaponSlot* hand = MakeSlot("Hand", root->transform(), &factory);
    (*equipment)->weaponSlotRightHand = hand;
    (*equipment)->weaponVariants = kAxes;
    return hand;
  }

  Engine::World world;
  FakeGameFactory factory;
};

TEST_F(EquipmentNPCTest, AGathererDrawsOneWeaponAndOnePickaxeForBothOfEachPairAndShowsTheWeapon) {
  // The fixed seed makes the run repeatable. With three axes drawn evenly, 60 draws would miss one
  // of them with a chance below one in a billion, so the full set can be expected.
  Engine::Random::SeedGlobal(2024);
  std::set<WeaponId> weapons;
  std::set<WeaponId> pickaxes;
  for (int i = 0; i < 60; ++i) {
    Gatherer g = MakeGatherer();
    g.equipment->Initialize();
    // Without these two checks a pair of empty slots would pass the comparisons below, because
    // None equals None.
    ASSERT_NE(Held(g.hand), WeaponId::None);
    ASSERT_NE(Held(g.pickHand), WeaponId::None);
    EXPECT_EQ(Held(g.back), Held(g.hand));
    EXPECT_EQ(Held(g.pickBack), Held(g.pickHand));
    EXPECT_TRUE(Shown(g.hand));
    EXPECT_FALSE(Shown(g.back));
    EXPECT_FALSE(Shown(g.pickHand));
    EXPECT_TRUE(Shown(g.pickBack));
    weapons.insert(Held(g.hand));
    pickaxes.insert(Held(g.pickHand));
  }
  // Comparing whole sets checks both directions: each variant turned up at least once, and nothing
  // outside the list did.
  EXPECT_EQ(weapons, std::set<WeaponId>(kAxes.begin(), kAxes.end()));
  EXPECT_EQ(pickaxes, std::set<WeaponId>(kPickaxes.begin(), kPickaxes.end()));
}

TEST_F(EquipmentNPCTest, AGathererWithoutVariantsLogsAndStaysEmpty) {
  Gatherer g = MakeGatherer();
  g.equipment->weaponVariants.clear();
  g.equipment->pickaxeVariants.clear();
  Engine::LogCapture capture;
  g.equipment->Initialize();
  // Each empty list is reported by its own message, once, and the missing weapons do not keep the
  // pickaxe check from running.
  EXPECT_EQ(capture.CountContaining("no weapon variants"), 1);
  EXPECT_EQ(capture.CountContaining("no pickaxe variants"), 1);
  EXPECT_EQ(factory.created, 0);
}

TEST_F(EquipmentNPCTest, AnAggressorDrawsAWeaponIntoItsHandOnly) {
  Engine::Random::SeedGlobal(99);
  std::set<WeaponId> drawn;
  for (int i = 0; i < 40; ++i) {
    EquipmentNPCAggressor* equipment = nullptr;
    WeaponSlot* hand = MakeWarrior(&equipment);
    equipment->Initialize();
    drawn.insert(Held(hand));
  }
  EXPECT_EQ(drawn, std::set<WeaponId>(kAxes.begin(), kAxes.end()));
  // One weapon built per warrior, 40 in all, as only the hand slot is filled.
  EXPECT_EQ(factory.created, 40);

  // Without a hand slot nothing is drawn or built.
  auto* bare = Engine::GameObject::Create("Unarmed")->AddComponent<EquipmentNPCAggressor>();
  bare->weaponVariants = kAxes;
  // The count staying at 40 shows that the missing slot stops the work before a weapon is built.
  bare->Initialize();
  EXPECT_EQ(factory.created, 40);
}

TEST_F(EquipmentNPCTest, TheEngineSeedRepeatsEveryVillagersToolsAndAnotherSeedDoesNot) {
  // Reseeds, then collects three tools in each of 12 rounds, 36 in all. Gatherers and warriors
  // take turns on the same random stream, so an extra draw in either would shift the tools of
  // everyone after it.
  auto draw = [this](std::uint64_t seed) {
    Engine::Random::SeedGlobal(seed);
    std::vector<WeaponId> tools;
    for (int i = 0; i < 12; ++i) {
      Gatherer g = MakeGatherer();
      g.equipment->Initialize();
      tools.push_back(Held(g.hand));
      tools.push_back(Held(g.pickHand));
      EquipmentNPCAggressor* warrior = nullptr;
      WeaponSlot* hand = MakeWarrior(&warrior);
      warrior->Initialize();
      tools.push_back(Held(hand));
    }
    return tools;
  };
  const std::vector<WeaponId> first = draw(7);
  EXPECT_EQ(draw(7), first);
  // With 36 tools, two different seeds giving the same list by luck is practically impossible; a
  // much shorter list could match by chance.
  EXPECT_NE(draw(8), first);
}

// One row of the creature's choice. Data wins over the id, and the creature's own formula counts
// only when there is data, the switch is on and the formula is valid. In "IdWithoutData" the
// switch is on and the formula valid, yet the jaws keep their 40 because no data was given.
struct EnemyCase {
  const char* name;
  bool withData;
  bool customFormula;
  bool formulaValid;
  WeaponId weaponToEquip;
  WeaponId expectedId;
  int expectedDamage;
  bool expectedCustom;
};

TEST_F(EquipmentNPCTest, ACreatureArmsItselfFromDataWithItsOwnFormulaOrById) {
  // The data is the raptor's claws (12); the creature's own formula gives 42.
  // clang-format off
  const EnemyCase cases[] = {
      {"DataWithOwnFormula",        true,  true,  true,  WeaponId::None,           WeaponId::VelociraptorForestClaws, 42, true},
      {"DataFormulaSwitchedOff",    true,  false, true,  WeaponId::None,           WeaponId::VelociraptorForestClaws, 12, false},
      {"DataWithInvalidFormula",    true,  true,  false, WeaponId::None,           WeaponId::VelociraptorForestClaws, 12, false},
      {"DataWinsOverId",            true,  false, false, WeaponId::TRexIslandJaws, WeaponId::VelociraptorForestClaws, 12, false},
      {"IdWithoutData",             false, true,  true,  WeaponId::TRexIslandJaws, WeaponId::TRexIslandJaws,          40, false},
      {"Nothing",                   false, false, false, WeaponId::None,           WeaponId::None,                    0,  false},
  };
  // clang-format on
  Common::BalanceScripts::BalanceFormula own;
  own.priceFormula = "40 + 2";
  for (const EnemyCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* root = Engine::GameObject::Create("Raptor");
    auto* equipment = root->AddComponent<EquipmentEnemy>();
    // The slot sits deep in the model, on an inactive bone.
    auto* bone = Engine::GameObject::Create("Jaw");
    bone->transform()->SetParent(root->transform(), false);
    bone->SetActive(false);
    WeaponSlot* slot = MakeSlot("Slot", bone->transform(), &factory);
    if (c.withData) equipment->weaponData = &factory.Data(WeaponId::VelociraptorForestClaws);
    // The switch and the formula are set independently, so a row can have one without the other;
    // in both of those rows the claws fall back to their own 12.
    equipment->customDamageFormula = c.customFormula;
    if (c.formulaValid) equipment->damageFormula.formula = &own;
    equipment->weaponToEquip = c.weaponToEquip;

    equipment->Initialize();

    // Nothing assigned weaponSlot beforehand, so Initialize has to find it in the hierarchy,
    // inactive objects included.
    EXPECT_EQ(equipment->weaponSlot.Get(), slot);
    EXPECT_EQ(Held(slot), c.expectedId);
    // The "Nothing" row leaves the slot without a weapon, so there is no damage to read.
    if (c.expectedId != WeaponId::None) {
      EXPECT_EQ(slot->equippedWeapon->GetDamage(), c.expectedDamage);
      EXPECT_EQ(slot->equippedWeapon->customFormula, c.expectedCustom);
    }
  }
}

TEST_F(EquipmentNPCTest, ACreatureWithoutASlotDoesNothingAndNeverForcesASpecialWeapon) {
  auto* root = Engine::GameObject::Create("Dog");
  auto* equipment = root->AddComponent<EquipmentEnemy>();
  equipment->weaponToEquip = WeaponId::TRexIslandJaws;
  equipment->Initialize();
  EXPECT_EQ(factory.created, 0);

  // The special mark makes the claws resist an ordinary equip. The creature still wants the jaws,
  // so the second Initialize does try to replace them, and the claws staying shows that it does so
  // without force.
  factory.Add(WeaponId::DogForestClaws, WeaponType::Weapon, 3.0f, /*special=*/true);
  WeaponSlot* slot = MakeSlot("Slot", root->transform(), &factory);
  slot->EquipWeapon(WeaponId::DogForestClaws, false);
  equipment->weaponSlot = slot;
  equipment->Initialize();
  EXPECT_EQ(Held(slot), WeaponId::DogForestClaws);
}

}  // namespace
}  // namespace EquipmentTesting
