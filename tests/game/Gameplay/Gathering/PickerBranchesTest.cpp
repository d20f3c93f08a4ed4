// What the player's and a villager's pickers do with each kind of pickup: resources reach the
// player's stock only through the player, hearts heal by their amount in percent of the maximum,
// weapon pickups equip the tool their visual carries, and only the player feels a light vibration
// and runs the pickup's global calls (after the vibration). Every picked pickup is hidden.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "engine/Core/EnumNames.h"
#include "engine/Core/World.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/ConstantsAndEnums/MyHapticTypes.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Gameplay/WeaponSystems/WeaponPickaxeSwitcher.h"
#include "tests/game/Gameplay/Gathering/PickupTestSupport.h"
#include "tests/game/Gameplay/WeaponSystems/EquipmentTestSupport.h"

namespace {

using namespace PickupTesting;
using Common::ConstantsAndEnums::MyHapticTypes;
using Common::ConstantsAndEnums::TargetType;
using Common::ConstantsAndEnums::WeaponId;
using Common::ConstantsAndEnums::WeaponType;
using EquipmentTesting::Held;
using Gameplay::Gathering::Picker;
using Gameplay::Health::Health;
using Gameplay::WeaponSystems::EquipmentPlayer;
using Gameplay::WeaponSystems::WeaponPickaxeSwitcher;
using Gameplay::WeaponSystems::WeaponSlot;

// Pickers stand and pickups drop at this same point, so no test has to wait for either to travel.
constexpr glm::vec3 kPickerSpot{0.0f, 0.2f, 0.0f};

enum class PickerKind { Player, Villager };

// Becomes part of generated test names, for which GoogleTest accepts only letters, digits and
// underscores.
[[nodiscard]] std::string Name(PickerKind kind) {
  return kind == PickerKind::Player ? "Player" : "Villager";
}

// Decides which outcome the test over all kinds expects. A new resource kind has to be listed
// here, or it falls to the default and the test demands that the player's stock stays untouched.
[[nodiscard]] bool IsResource(PickupType type) {
  switch (type) {
    case PickupType::Wood:
    case PickupType::Rock:
    case PickupType::Bone:
    case PickupType::Skull:
    case PickupType::Gem:
    case PickupType::DinoEgg:
      return true;
    default:
      return false;
  }
}

// The pickup fixture plus a health formula and a weapon catalogue for the picker's owner.
class PickerFixture : public PickupFixture {
protected:
  // The formula is just the variable "hp", so GiveHealth picks any maximum by setting that
  // variable. The factory gets its weapons here, before GiveEquipment hands it to the slots.
  PickerFixture() {
    maxFormula.SetName("MaxHp");
    maxFormula.priceFormula = "hp";
    factory.Add(WeaponId::PlayerAxe001, WeaponType::Weapon, 10.0f);
    factory.Add(WeaponId::PlayerAxe002, WeaponType::Weapon, 14.0f);
    factory.Add(WeaponId::PlayerAxeMjolnir, WeaponType::Weapon, 200.0f, /*special=*/true);
    factory.Add(WeaponId::PlayerPickaxe, WeaponType::Pickaxe, 30.0f);
  }

  // A picker of `kind` at the drop spot, picking on the first frame a pickup lies there.
  Picker* MakePicker(PickerKind kind) {
    if (kind == PickerKind::Player) return AddPicker<PickerPlayer>(kPickerSpot, 1.0f);
    return AddPicker<PickerNPC>(kPickerSpot, 1.0f);
  }

  // A started health of `maxHp` on the picker's object, wired into the picker, at `hp` points.
  Health* GiveHealth(Picker& picker, float maxHp, int hp) {
    // Set before the health component is added and stepped, because the starting maximum is worked
    // out from it.
    maxFormula.variables.Set("hp", Common::DataStructures::NumberVariables::NumericReference::Memory(maxHp));
    auto* health = picker.gameObject()->AddComponent<Health>();
    health->maxHealth.formula.Reset(&maxFormula);
    // Zero, so that lowering the health below leaves no waiting time that could get in the way of
    // the heart picked a few frames later.
    health->invincibilityAfterHitInSeconds = FloatReference::Constant(0.0f);
    // The health field belongs to the concrete picker types, not to the reference passed in, so
    // each cast tries one type and wires the field where it fits.
    if (auto* player = dynamic_cast<PickerPlayer*>(&picker)) player->health = health;
    if (auto* villager = dynamic_cast<PickerNPC*>(&picker)) villager->health = health;
    world().Step(kFrame);  // the health starts at its maximum
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_EQ(health->GetMaxHp(), static_cast<int>(maxHp));
    // The change is a signed fraction of the maximum, not a number of percent. To bring 200 down
    // to 100 it is (100 - 200) / 200 = -0.5, which takes away 100 points; from 80 down to 1 it is
    // -79 / 80.
    health->AddHealthByPercentage(static_cast<float>(hp - health->GetCurrentHp()) / maxHp, nullptr);
    EXPECT_EQ(health->GetCurrentHp(), hp);
    return health;
  }

  // The player's four tool slots, switcher and equipment on the picker's object, rebuilt from a
  // saved first axe and no pickaxe.
  void GiveEquipment(PickerPlayer& picker) {
    Engine::Transform* owner = picker.transform();
    hand = EquipmentTesting::MakeSlot("WeaponHand", owner, &factory);
    back = EquipmentTesting::MakeSlot("WeaponBack", owner, &factory);
    pickHand = EquipmentTesting::MakeSlot("PickaxeHand", owner, &factory);
    pickBack = EquipmentTesting::MakeSlot("PickaxeBack", owner, &factory);
    auto* switcher = picker.gameObject()->AddComponent<WeaponPickaxeSwitcher>();
    // The switcher and the equipment get the same four slots, so both work on one set of held
    // tools. The tests read these slots through the fixture's pointers.
    switcher->weaponSlotRightHand = hand;
    switcher->weaponSlotBack = back;
    switcher->pickaxeSlotRightHand = pickHand;
    switcher->pickaxeSlotBack = pickBack;
    equipment = picker.gameObject()->AddComponent<EquipmentPlayer>();
    equipment->weaponSlotRightHand = hand;
    equipment->weaponSlotBack = back;
    equipment->pickaxeSlotRightHand = pickHand;
    equipment->pickaxeSlotBack = pickBack;
    equipment->weaponVariants = {WeaponId::PlayerAxe001, WeaponId::PlayerAxe002};
    equipment->pickaxeVariants = {WeaponId::PlayerPickaxe};
    equipment->weaponPickaxeSwitcher = switcher;
    // Saved before Initialize, which rebuilds the tools from it. Index 0 is the first entry of
    // weaponVariants, PlayerAxe001, the axe that the cases without a change expect to find
    // afterwards.
    EquipmentPlayer::SaveWeapon(TargetType::Player, 0);
    // Comes after all slots, variants and the switcher are assigned, as it fills the slots from
    // them.
    equipment->Initialize();
    picker.equipmentPlayer = equipment;
  }

  // An inactive pickup visual: a weapon model carrying a Weapon of `type` and `id`.
  Engine::GameObject* MakeWeaponVisual(WeaponType type, WeaponId id) {
    auto* visual = Engine::GameObject::Create("WeaponVisual");
    // Switched off before the weapon is added, so the model never acts in the world itself and
    // serves only as the visual given to Drop.
    visual->SetActive(false);
    auto* weapon = visual->AddComponent<Gameplay::WeaponSystems::Weapon>();
    weapon->weaponType = type;
    weapon->weaponId = id;
    return visual;
  }

  // Drops one pickup of `amount` from `pickupTemplate` at the picker (optionally showing `visual`)
  // and counts its global calls and the vibrations played before each.
  Pickup& Drop(const Engine::GameObject& pickupTemplate, int amount, const Engine::GameObject* visual = nullptr) {
    Engine::GameObject* instance = spawner.DropPickup(amount, pickupTemplate, kPickerSpot, nullptr, visual);
    EXPECT_NE(instance, nullptr);
    Pickup& pickup = PickupOf(*instance);
    // Added before the caller steps the world again, so the pick cannot be missed. The listener
    // captures the fixture and writes the number of vibrations played so far: 1 means the
    // vibration came first, 0 that the call did.
    pickup.pickupGlobalEvent.AddListener([this] {
      ++globalCalls;
      hapticsBeforeGlobalCall = static_cast<int>(haptics.played.size());
    });
    return pickup;
  }

  Common::BalanceScripts::BalanceFormula maxFormula;
  EquipmentTesting::FakeGameFactory factory;
  WeaponSlot* hand = nullptr;
  WeaponSlot* back = nullptr;
  WeaponSlot* pickHand = nullptr;
  WeaponSlot* pickBack = nullptr;
  EquipmentPlayer* equipment = nullptr;
  int globalCalls = 0;
  // Starts at -1 so that "never called" differs from "called before any vibration", which would
  // store 0.
  int hapticsBeforeGlobalCall = -1;
};

// ---- every kind, both pickers

class PickerKindTest : public PickerFixture,
                       public ::testing::WithParamInterface<std::tuple<PickerKind, PickupType>> {};

// Drops three units at a picker that has already had a frame, then checks what both pickers share
// (the pickup is consumed and hidden) before what sets them apart. GiveHealth and GiveEquipment
// are not called, so the heart and weapon rows also require the pickup to be consumed without that
// setup.
TEST_P(PickerKindTest, ConsumesAndHidesThePickupAndOnlyThePlayerFeelsItAndGetsResources) {
  const auto [pickerKind, type] = GetParam();
  MakePicker(pickerKind);
  world().Step(kFrame);
  Engine::GameObject* pickupTemplateOfKind = MakePickupTemplate("Pickup", type);
  Pickup& pickup = Drop(*pickupTemplateOfKind, 3);
  Engine::GameObject* root = pickup.GetRootObject();
  world().StepFrames(3);

  EXPECT_FALSE(pickup.enabled()) << "consumed";
  EXPECT_FALSE(pickup.coreOfPickup->enabled()) << "so it cannot be picked twice";
  EXPECT_EQ(pickup.GetVisualInstance(), nullptr);
  // The root object goes inactive later than the pickup component, after a delay; the extra 0.05 s
  // keeps the check off the exact boundary.
  world().StepSeconds(kDisablingDelay + 0.05f);
  EXPECT_FALSE(root->activeSelf()) << "hidden pickups go back to the pool";

  if (pickerKind == PickerKind::Player) {
    EXPECT_EQ(haptics.played, std::vector<MyHapticTypes>{MyHapticTypes::LightImpact});
    EXPECT_EQ(globalCalls, 1);
    EXPECT_EQ(hapticsBeforeGlobalCall, 1) << "the vibration comes first";
  } else {
    EXPECT_TRUE(haptics.played.empty());
    EXPECT_EQ(globalCalls, 0);
  }

  if (pickerKind == PickerKind::Player && IsResource(type)) {
    EXPECT_EQ(ResourcesManager::GetResourceAmount(type), 3);
    // Expected for all six resource kinds, not just wood, despite the listener's name.
    EXPECT_EQ(woodListener.raised, 1) << "the pickup's own resource event is passed on";
  } else {
    // An empty optional is a stricter demand than an amount of zero: there must be no current
    // stock at all.
    EXPECT_EQ(ResourcesManager::CurrentResources(), std::nullopt) << "the player's stock is never touched";
    EXPECT_EQ(woodListener.raised, 0);
  }
}

// Two pickers times ten kinds give 20 tests, with names such as PlayerWood and VillagerNone.
INSTANTIATE_TEST_SUITE_P(PickerKinds, PickerKindTest,
                         ::testing::Combine(::testing::Values(PickerKind::Player, PickerKind::Villager),
                                            ::testing::Values(PickupType::Wood, PickupType::Rock, PickupType::Bone,
                                                              PickupType::Skull, PickupType::Gem, PickupType::DinoEgg,
                                                              PickupType::Health, PickupType::Weapon, PickupType::Buff,
                                                              PickupType::None)),
                         [](const ::testing::TestParamInfo<PickerKindTest::ParamType>& info) {
                           return Name(std::get<0>(info.param)) + Engine::EnumToString(std::get<1>(info.param));
                         });

// ---- hearts, both pickers

struct HealCase {
  const char* name;
  float maxHp;
  int hp;
  int amount;  // percent of the maximum
  // The smaller of maxHp and hp + maxHp * amount / 100. In SmallShare that is 10 + 400 * 5 / 100 =
  // 30, where a share of the current 10 points would add less than one. CappedAtTheMaximum would
  // reach 190 + 100 = 290 and stops at 200.
  int expectedHp;
};
void PrintTo(const HealCase& c, std::ostream* os) {
  *os << c.name;
}

class PickerHealTest : public PickerFixture, public ::testing::WithParamInterface<std::tuple<PickerKind, HealCase>> {};

TEST_P(PickerHealTest, AHeartHealsItsAmountInPercentOfTheMaximum) {
  const auto [pickerKind, c] = GetParam();
  Picker* picker = MakePicker(pickerKind);
  // Has to come before the drop, because it steps the world once and sets the starting points that
  // the heart adds to.
  Health* health = GiveHealth(*picker, c.maxHp, c.hp);
  Engine::GameObject* heart = MakePickupTemplate("Heart", PickupType::Health);

  Pickup& pickup = Drop(*heart, c.amount);
  world().StepFrames(3);
  ASSERT_FALSE(pickup.enabled());
  EXPECT_EQ(health->GetCurrentHp(), c.expectedHp);
  EXPECT_EQ(health->GetMaxHp(), static_cast<int>(c.maxHp));
  EXPECT_EQ(ResourcesManager::CurrentResources(), std::nullopt);
}

// clang-format off
const HealCase kHealCases[] = {
    {"Quarter",            200.0f, 100,  25, 150},
    {"SmallShare",         400.0f,  10,   5,  30},
    {"CappedAtTheMaximum", 200.0f, 190,  50, 200},
    {"FullFromOne",         80.0f,   1, 100,  80},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(PickerHearts, PickerHealTest,
                         ::testing::Combine(::testing::Values(PickerKind::Player, PickerKind::Villager),
                                            ::testing::ValuesIn(kHealCases)),
                         [](const ::testing::TestParamInfo<PickerHealTest::ParamType>& info) {
                           return Name(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

// ---- weapons, the player

struct WeaponCase {
  const char* name;
  // When false, MakeWeaponVisual is not called and the type and id of the row play no part.
  bool visualHasWeapon;
  WeaponType type;
  WeaponId id;
  bool mjolnirActive;  // the buff's forced Mjolnir is in the weapon slots
  WeaponId weapon;     // then held in the hand and on the back
  WeaponId pickaxe;    // held in both pickaxe slots
};
void PrintTo(const WeaponCase& c, std::ostream* os) {
  *os << c.name;
}

class PickerWeaponTest : public PickerFixture, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(PickerWeaponTest, AWeaponPickupEquipsTheToolItsVisualCarries) {
  const WeaponCase& c = GetParam();
  // The cast holds because MakePicker builds a PickerPlayer for this kind.
  auto* player = static_cast<PickerPlayer*>(MakePicker(PickerKind::Player));
  GiveEquipment(*player);
  // Done after GiveEquipment, so the forced weapon replaces the saved axe. The row using it then
  // picks PlayerAxe002 and expects Mjolnir to stay in both weapon slots.
  if (c.mjolnirActive) equipment->EquipWeapon(WeaponId::PlayerAxeMjolnir, true);
  world().Step(kFrame);
  // The pickaxe slots must start empty, or the pickaxe row could pass without the pickup having
  // done anything.
  ASSERT_EQ(Held(pickHand), WeaponId::None);

  const Engine::GameObject* visual = c.visualHasWeapon ? MakeWeaponVisual(c.type, c.id) : visualTemplate;
  Engine::GameObject* weaponPickup = MakePickupTemplate("WeaponPickup", PickupType::Weapon);
  Pickup& pickup = Drop(*weaponPickup, 1, visual);
  world().StepFrames(3);
  ASSERT_FALSE(pickup.enabled());

  // Hand and back are checked together because a change of tool has to reach both slots of its
  // pair and leave the other pair alone: the pickaxe row keeps PlayerAxe001, and the axe row keeps
  // the pickaxe slots at None.
  EXPECT_EQ(Held(hand), c.weapon);
  EXPECT_EQ(Held(back), c.weapon);
  EXPECT_EQ(Held(pickHand), c.pickaxe);
  EXPECT_EQ(Held(pickBack), c.pickaxe);
  // Exactly one in each row, including the leg and the visual without a weapon: the player feels
  // the pick even when nothing gets equipped.
  EXPECT_EQ(haptics.Count(MyHapticTypes::LightImpact), 1);
  EXPECT_EQ(ResourcesManager::CurrentResources(), std::nullopt);
}

// clang-format off
const WeaponCase kWeaponCases[] = {
    {"PickaxeFillsThePickaxeSlots", true,  WeaponType::Pickaxe, WeaponId::PlayerPickaxe, false,
                                    WeaponId::PlayerAxe001,     WeaponId::PlayerPickaxe},
    {"AxeReplacesTheAxe",           true,  WeaponType::Weapon,  WeaponId::PlayerAxe002,  false,
                                    WeaponId::PlayerAxe002,     WeaponId::None},
    {"AxeLeavesTheBuffsMjolnir",    true,  WeaponType::Weapon,  WeaponId::PlayerAxe002,  true,
                                    WeaponId::PlayerAxeMjolnir, WeaponId::None},
    {"LegIsNotATool",               true,  WeaponType::Leg,     WeaponId::PlayerKick,    false,
                                    WeaponId::PlayerAxe001,     WeaponId::None},
    {"VisualWithoutAWeapon",        false, WeaponType::Weapon,  WeaponId::None,          false,
                                    WeaponId::PlayerAxe001,     WeaponId::None},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(PickerWeapons, PickerWeaponTest, ::testing::ValuesIn(kWeaponCases),
                         [](const ::testing::TestParamInfo<WeaponCase>& info) { return info.param.name; });

}  // namespace
