// Equipping a slot: the three ways of building a weapon, special weapons that only a forced equip
// replaces, and a slot that was never given a factory.
#include <gtest/gtest.h>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "tests/game/Gameplay/WeaponSystems/EquipmentTestSupport.h"

namespace EquipmentTesting {
namespace {

// Runs a real weapon slot against a fake factory that knows two ordinary axes and one special one,
// and checks what the slot holds after each equip. The factory counts what it builds, so a test
// can tell a refused equip from one that built the same weapon again. SetUp registers the weapon
// data before an equip asks for it, and a replaced weapon lives on until the world is stepped.
class WeaponSlotEquipTest : public ::testing::Test {
protected:
  void SetUp() override {
    factory.Add(WeaponId::PlayerAxe001, WeaponType::Weapon, 10.0f);
    factory.Add(WeaponId::PlayerAxe002, WeaponType::Weapon, 14.0f);
    factory.Add(WeaponId::PlayerAxeMjolnir, WeaponType::Weapon, 200.0f, /*special=*/true);
    slot = MakeSlot("RightHand", nullptr, &factory);
  }

  // Declared first, so it is built before the factory and destroyed after it.
  Engine::World world;
  FakeGameFactory factory;
  WeaponSlot* slot = nullptr;
};

TEST_F(WeaponSlotEquipTest, EachFormBuildsTheWeaponUnderTheSlotFromItsData) {
  slot->EquipWeapon(WeaponId::PlayerAxe002, false);
  Weapon* byId = slot->equippedWeapon.Get();
  ASSERT_NE(byId, nullptr);
  EXPECT_EQ(byId->transform()->parent(), slot->transform());
  EXPECT_EQ(byId->weaponId, WeaponId::PlayerAxe002);
  EXPECT_EQ(byId->GetDamage(), 14);

  slot->EquipWeapon(factory.Data(WeaponId::PlayerAxe001), false);
  EXPECT_EQ(Held(slot), WeaponId::PlayerAxe001);
  EXPECT_EQ(slot->equippedWeapon->GetDamage(), 10);
  EXPECT_FALSE(slot->equippedWeapon->customFormula);

  // The formula captures level by reference, so it has to outlive every GetDamage call below: 7 *
  // 3 = 21 first, then 7 * 4 = 28 with no new equip.
  float level = 3.0f;
  slot->EquipWeapon(
      factory.Data(WeaponId::PlayerAxe001), [&level] { return 7.0f * level; }, false);
  Weapon* custom = slot->equippedWeapon.Get();
  ASSERT_NE(custom, nullptr);
  EXPECT_TRUE(custom->customFormula);
  EXPECT_EQ(custom->GetDamage(), 21);
  level = 4.0f;  // read at each hit, not once
  EXPECT_EQ(custom->GetDamage(), 28);
  // One build for each of the three forms; an equip that built twice or reused the old weapon
  // would change the count.
  EXPECT_EQ(factory.created, 3);
  for (Engine::Transform* parent : factory.parents) EXPECT_EQ(parent, slot->transform());
}

TEST_F(WeaponSlotEquipTest, ANewWeaponReplacesTheOldOneWhichIsHiddenAtOnceAndDestroyedAtTheFrameEnd) {
  slot->EquipWeapon(WeaponId::PlayerAxe001, false);
  // Held as a Ref, because it turns false once the weapon is destroyed, where a raw pointer would
  // be left dangling after the step.
  const Engine::Ref<Weapon> old = slot->equippedWeapon;
  slot->EquipWeapon(WeaponId::PlayerAxe002, false);

  ASSERT_TRUE(old);
  EXPECT_FALSE(old->gameObject()->activeSelf());
  // The lookup has to find the new weapon within the same frame, before the step below removes the
  // old one.
  EXPECT_EQ(slot->GetComponentInChildren<Weapon>(), slot->equippedWeapon.Get());
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(old);
  EXPECT_EQ(Held(slot), WeaponId::PlayerAxe002);
  EXPECT_EQ(slot->transform()->children().size(), 1u);
}

struct SpecialCase {
  const char* name;
  WeaponId held;
  WeaponId next;
  bool force;
  WeaponId expected;
};

TEST_F(WeaponSlotEquipTest, ASpecialWeaponGivesWayOnlyToAForcedEquip) {
  // clang-format off
  const SpecialCase cases[] = {
      {"OrdinaryOverMjolnir",        WeaponId::PlayerAxeMjolnir, WeaponId::PlayerAxe001,      false, WeaponId::PlayerAxeMjolnir},
      {"ForcedOverMjolnir",          WeaponId::PlayerAxeMjolnir, WeaponId::PlayerAxe001,      true,  WeaponId::PlayerAxe001},
      {"MjolnirOverMjolnirUnforced", WeaponId::PlayerAxeMjolnir, WeaponId::PlayerAxeMjolnir, false, WeaponId::PlayerAxeMjolnir},
      {"MjolnirOverOrdinary",        WeaponId::PlayerAxe001,      WeaponId::PlayerAxeMjolnir, false, WeaponId::PlayerAxeMjolnir},
      {"OrdinaryOverOrdinary",       WeaponId::PlayerAxe001,      WeaponId::PlayerAxe002,     false, WeaponId::PlayerAxe002},
  };
  // clang-format on
  for (const SpecialCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Forced, so that each row starts from its own weapon whatever the last row left. Row three
    // ends with Mjolnir in the slot, and an unforced equip of row four's axe would be refused.
    slot->EquipWeapon(c.held, true);
    const Engine::Ref<Weapon> before = slot->equippedWeapon;
    // Taken after the setup equip, so that only the equip under test is counted.
    const int builtBefore = factory.created;

    slot->EquipWeapon(c.next, c.force);

    EXPECT_EQ(Held(slot), c.expected);
    // Identity is compared because ids are not enough: in the Mjolnir over Mjolnir row the id is
    // the same whether the equip was refused or not.
    const bool replaced = slot->equippedWeapon.Get() != before.Get();
    EXPECT_EQ(factory.created - builtBefore, replaced ? 1 : 0);
    // Reading the old weapon here works only because its destruction waits for the step at the end
    // of the loop.
    const bool mustStay = before->isWeaponSpecial && !c.force;
    EXPECT_EQ(replaced, !mustStay);
    world.Step(1.0f / 60.0f);
  }
}

TEST_F(WeaponSlotEquipTest, NoWeaponIdChangesNothing) {
  slot->EquipWeapon(WeaponId::PlayerAxe001, false);
  const Weapon* before = slot->equippedWeapon.Get();
  // Even the forced flag does not turn None into an unequip.
  slot->EquipWeapon(WeaponId::None, true);
  EXPECT_EQ(slot->equippedWeapon.Get(), before);
  EXPECT_EQ(factory.created, 1);
}

TEST_F(WeaponSlotEquipTest, ASlotWithoutAFactoryLogsAnErrorNamingItsObjectAndKeepsItsWeapon) {
  slot->EquipWeapon(WeaponId::PlayerAxe001, false);
  const Weapon* before = slot->equippedWeapon.Get();
  // Takes the factory away from a slot that already holds a weapon, so the test can see that
  // weapon survive.
  slot->Construct(nullptr);
  Engine::LogCapture capture;

  // All three forms are tried, one of them forced, and each must log its own error: hence the
  // count of 3 below.
  slot->EquipWeapon(WeaponId::PlayerAxe002, false);
  slot->EquipWeapon(factory.Data(WeaponId::PlayerAxe002), true);
  slot->EquipWeapon(
      factory.Data(WeaponId::PlayerAxe002), [] { return 1.0f; }, false);

  EXPECT_EQ(capture.CountContaining("RightHand"), 3);
  EXPECT_EQ(slot->equippedWeapon.Get(), before);
  EXPECT_TRUE(before->gameObject()->activeSelf());
  EXPECT_EQ(factory.created, 1);
}

}  // namespace
}  // namespace EquipmentTesting
