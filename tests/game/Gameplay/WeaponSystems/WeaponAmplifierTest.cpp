// The amplifier next to a hit scanner, and the hand slot's re-parameterising copy.
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Gameplay/WeaponSystems/WeaponAmplification.h"
#include "game/Gameplay/WeaponSystems/WeaponAmplifier.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"

namespace {
using Common::ConstantsAndEnums::WeaponId;
using Common::ConstantsAndEnums::WeaponType;
using Common::DataStructures::NumberVariables::FloatReference;
using Gameplay::WeaponSystems::Weapon;
using Gameplay::WeaponSystems::WeaponAmplification;
using Gameplay::WeaponSystems::WeaponAmplifier;
using Gameplay::WeaponSystems::WeaponSlot;

// One row of switches with the damage, critical chance and armour result expected from them. The
// first test feeds such rows through a single amplifier, swapping its amplification each time, to
// show how each switch works alone and together with the others. The second test turns to the
// weapon slot and copies a pickaxe's parameters into the axe it holds, checking which fields
// follow and which stay.
struct AmplifierCase {
  const char* name;
  bool hasAmplification;
  bool damageOn;
  bool criticalOn;
  bool armorOn;
  int expectedDamage;      // additional 10
  float expectedCritical;  // weapon 10, amplification 50
  bool expectedIgnore;     // weapon false, amplification true
};

TEST(WeaponAmplifierTest, EachPartCountsOnlyWhileItsSwitchIsOn) {
  // The first row has its switches on but no amplification assigned, so it must give the same
  // neutral results as the row with everything off.
  const AmplifierCase cases[] = {
      {"NoAmplification", false, true, true, true, 0, 10.0f, false},
      {"AllOff", true, false, false, false, 0, 10.0f, false},
      {"DamageOnly", true, true, false, false, 10, 10.0f, false},
      {"CriticalReplaces", true, false, true, false, 0, 50.0f, false},
      {"ArmorOnly", true, false, false, true, 0, 10.0f, true},
      {"AllOn", true, true, true, true, 10, 50.0f, true},
  };
  Engine::World world;
  auto* amplifier = Engine::GameObject::Create("Player")->AddComponent<WeaponAmplifier>();
  for (const AmplifierCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new amplification for each row, so no switch carries over from the row before. The
    // amplifier only points at it and is given a new pointer before it is asked anything.
    WeaponAmplification amplification;
    amplification.damageAmplificationOn = c.damageOn;
    amplification.additionalDamage.constantValue = 10;
    amplification.criticalChanceAmplificationOn = c.criticalOn;
    amplification.additionalCriticalChance = FloatReference::Constant(50.0f);
    amplification.armorIgnoreAmplificationOn = c.armorOn;
    amplification.isIgnoringArmor = true;
    amplifier->amplification = c.hasAmplification ? &amplification : nullptr;
    // The damage method takes no argument and returns just the extra amount, 0 when off. The other
    // two take the weapon's own value and return the one to use in its place.
    EXPECT_EQ(amplifier->DamageAmplification(), c.expectedDamage);
    // The amplified chance replaces the weapon's and is not added to it: 10 with an amplification
    // of 50 gives 50, not 60.
    EXPECT_FLOAT_EQ(amplifier->CriticalChanceAmplification(10.0f), c.expectedCritical);
    EXPECT_EQ(amplifier->ArmorIgnoranceAmplification(false), c.expectedIgnore);
  }
  // An amplification that is switched on for armour can also take piercing away.
  WeaponAmplification restoring;
  restoring.armorIgnoreAmplificationOn = true;
  restoring.isIgnoringArmor = false;
  amplifier->amplification = &restoring;
  // The weapon's true is overruled by the amplification's false. Combining the two with a logical
  // or would pass the rows above but fail here.
  EXPECT_FALSE(amplifier->ArmorIgnoranceAmplification(true));
}

TEST(WeaponSlotTest, CopyingParametersReplacesTheNumbersButKeepsTheWeaponObject) {
  Engine::World world;
  // The formulas stay empty because they are never evaluated; only their addresses are compared,
  // to show which one the weapon refers to.
  Common::BalanceScripts::BalanceFormula axeDamage;
  Common::BalanceScripts::BalanceFormula pickaxeDamage;
  auto* chips = Engine::GameObject::Create("Chips")->AddComponent<Engine::ParticleSystem>();

  auto* slot = Engine::GameObject::Create("RightHand")->AddComponent<WeaponSlot>();
  auto* hand = Engine::GameObject::Create("Axe")->AddComponent<Weapon>();
  hand->weaponId = WeaponId::PlayerAxe002;
  hand->damageFormula = &axeDamage;
  // Set on the axe and left alone on the pickaxe, so the check at the end can tell a kept flag
  // from a copied one.
  hand->isWeaponSpecial = true;
  slot->equippedWeapon = hand;

  auto* pickaxe = Engine::GameObject::Create("Pickaxe")->AddComponent<Weapon>();
  pickaxe->weaponId = WeaponId::PlayerPickaxe;
  pickaxe->weaponType = WeaponType::Pickaxe;
  pickaxe->damageFormula = &pickaxeDamage;
  pickaxe->criticalChance = FloatReference::Constant(7.0f);
  pickaxe->isIgnoringArmor = true;
  pickaxe->damageParticle = chips;

  slot->CopyWeaponParametersFrom(pickaxe);

  // The slot still holds the axe object. Only its contents changed, so pointers to it elsewhere
  // remain good.
  EXPECT_EQ(slot->equippedWeapon.Get(), hand);
  EXPECT_EQ(hand->weaponId, WeaponId::PlayerPickaxe);
  EXPECT_EQ(hand->weaponType, WeaponType::Pickaxe);
  EXPECT_EQ(hand->damageFormula.Get(), &pickaxeDamage);
  EXPECT_FLOAT_EQ(hand->criticalChance.Value(), 7.0f);
  EXPECT_TRUE(hand->isIgnoringArmor);
  EXPECT_EQ(hand->damageParticle.Get(), chips);
  EXPECT_TRUE(hand->isWeaponSpecial);  // not a parameter: the model's own

  // Nothing to copy from, or nothing to copy into: no change, no crash.
  slot->CopyWeaponParametersFrom(nullptr);
  // Still the id from the first copy: a null source leaves the earlier values in place and does
  // not reset them.
  EXPECT_EQ(hand->weaponId, WeaponId::PlayerPickaxe);
  slot->equippedWeapon = nullptr;
  slot->CopyWeaponParametersFrom(pickaxe);
}

}  // namespace
