// The player's equipment: tools re-created from the saved indices, the "Seen" record, the hand
// weapon re-parameterised for axe, pickaxe and kick, which models show, and the Mjolnir buff's
// forced equips.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Gameplay/WeaponSystems/KickAnimatorBehaviour.h"
#include "game/Gameplay/WeaponSystems/WeaponPickaxeSwitcher.h"
#include "tests/game/Gameplay/WeaponSystems/EquipmentTestSupport.h"

namespace EquipmentTesting {
namespace {

using Common::ConstantsAndEnums::TargetType;
using Gameplay::WeaponSystems::EquipmentPlayer;
using Gameplay::WeaponSystems::WeaponPickaxeSwitcher;

// A player with five slots is built on a fake factory and an in-memory store, then driven through
// saving, initialising, equipping and activating. Saved numbers are positions in the variant
// lists, and Initialize turns them into weapons in both slots of a pair. Three things change
// separately: equipping puts an object in a slot, activating rewrites the numbers of the hand
// weapon, and the switcher decides which models show. The tests therefore check ids, damage and
// visibility each on their own.
constexpr float kFrame = 1.0f / 60.0f;

// Damage numbers that tell the tools apart.
constexpr int kAxe1 = 10;
constexpr int kAxe2 = 14;
constexpr int kMjolnir = 200;
constexpr int kPickaxe = 30;
constexpr int kKick = 5;

class EquipmentPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The store is installed globally, so the static save functions and the equipment reach the
    // same one without being handed it.
    Engine::Prefs::SetStore(&store);
    factory.Add(WeaponId::PlayerAxe001, WeaponType::Weapon, kAxe1);
    factory.Add(WeaponId::PlayerAxe002, WeaponType::Weapon, kAxe2);
    factory.Add(WeaponId::PlayerAxeMjolnir, WeaponType::Weapon, kMjolnir, /*special=*/true);
    factory.Add(WeaponId::PlayerPickaxe, WeaponType::Pickaxe, kPickaxe);
    factory.Add(WeaponId::PlayerKick, WeaponType::Leg, kKick);
    // The player is built but not initialised. Initialize is what reads the saved indices, so a
    // test saves first and calls it afterwards.
    BuildPlayer();
  }
  // The store is a member of the fixture; leaving it installed would keep a global pointer to a
  // destroyed object.
  void TearDown() override { Engine::Prefs::SetStore(nullptr); }

  // A player root with the five slots, the switcher and the equipment.
  void BuildPlayer() {
    // May be called again within a test: the members then point to the new player, while the
    // earlier one stays in the world without being used further.
    player = Engine::GameObject::Create("Player");
    hand = MakeSlot("WeaponHand", player->transform(), &factory);
    back = MakeSlot("WeaponBack", player->transform(), &factory);
    pickHand = MakeSlot("PickaxeHand", player->transform(), &factory);
    pickBack = MakeSlot("PickaxeBack", player->transform(), &factory);
    leg = MakeSlot("Leg", player->transform(), &factory);
    switcher = player->AddComponent<WeaponPickaxeSwitcher>();
    switcher->weaponSlotRightHand = hand;
    switcher->weaponSlotBack = back;
    switcher->pickaxeSlotRightHand = pickHand;
    switcher->pickaxeSlotBack = pickBack;
    equipment = player->AddComponent<EquipmentPlayer>();
    equipment->weaponSlotRightHand = hand;
    equipment->weaponSlotBack = back;
    equipment->pickaxeSlotRightHand = pickHand;
    equipment->pickaxeSlotBack = pickBack;
    equipment->legWeaponSlot = leg;
    // The position in the list is the saved index: 0 is PlayerAxe001 and 1 is PlayerAxe002.
    // Reordering the list changes what an existing save means. The Mjolnir is not in it, so no
    // saved index can bring it back.
    equipment->weaponVariants = {WeaponId::PlayerAxe001, WeaponId::PlayerAxe002};
    equipment->pickaxeVariants = {WeaponId::PlayerPickaxe};
    equipment->playerKickWeapon = WeaponId::PlayerKick;
    equipment->weaponPickaxeSwitcher = switcher;
  }

  // Call only while the hand slot holds a weapon; an empty slot is not checked for.
  [[nodiscard]] int HandDamage() const { return hand->equippedWeapon->GetDamage(); }

  Engine::World world;
  Engine::MemoryPrefsStore store;
  FakeGameFactory factory;
  Engine::GameObject* player = nullptr;
  WeaponSlot* hand = nullptr;
  WeaponSlot* back = nullptr;
  WeaponSlot* pickHand = nullptr;
  WeaponSlot* pickBack = nullptr;
  WeaponSlot* leg = nullptr;
  WeaponPickaxeSwitcher* switcher = nullptr;
  EquipmentPlayer* equipment = nullptr;
};

// The value -1 is really written to the store and means no tool, while -2 exists only in this
// table and leaves the key absent. Both must end with empty slots.
struct SavedCase {
  const char* name;
  int weaponIndex;   // -2: no key at all
  int pickaxeIndex;  // -2: no key at all
  WeaponId weapon;
  WeaponId pickaxe;
};

TEST_F(EquipmentPlayerTest, InitializeRebuildsTheToolsFromTheSavedIndices) {
  // clang-format off
  const SavedCase cases[] = {
      {"NothingSaved",        -2, -2, WeaponId::None,         WeaponId::None},
      {"SavedAsNone",         -1, -1, WeaponId::None,         WeaponId::None},
      {"FirstAxe",             0, -2, WeaponId::PlayerAxe001, WeaponId::None},
      {"SecondAxeAndPickaxe",  1,  0, WeaponId::PlayerAxe002, WeaponId::PlayerPickaxe},
      {"PickaxeOnly",         -2,  0, WeaponId::None,         WeaponId::PlayerPickaxe},
  };
  // clang-format on
  for (const SavedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new player and an emptied store for each row, so neither weapons nor keys from the
    // previous row can make a row pass.
    BuildPlayer();
    store.DeleteAll();
    if (c.weaponIndex != -2) EquipmentPlayer::SaveWeapon(TargetType::Player, c.weaponIndex);
    if (c.pickaxeIndex != -2) EquipmentPlayer::SavePickaxe(TargetType::Player, c.pickaxeIndex);

    // Read before Initialize on purpose: the saved ids come from the store and the lists and do
    // not depend on what the slots hold.
    EXPECT_EQ(equipment->GetSavedWeapon(), c.weapon);
    EXPECT_EQ(equipment->GetSavedPickaxe(), c.pickaxe);
    equipment->Initialize();

    EXPECT_EQ(Held(hand), c.weapon);
    EXPECT_EQ(Held(back), c.weapon);
    EXPECT_EQ(Held(pickHand), c.pickaxe);
    EXPECT_EQ(Held(pickBack), c.pickaxe);
    EXPECT_EQ(Held(leg), WeaponId::PlayerKick);  // the kick is always there
    // Without a weapon, wood gathering and melee are not offered.
    EXPECT_EQ(equipment->IsWeaponEquipped(), c.weapon != WeaponId::None);
    EXPECT_EQ(equipment->IsPickaxeEquipped(), c.pickaxe != WeaponId::None);
  }
}

TEST_F(EquipmentPlayerTest, EitherSlotOfAPairCountsAsEquipped) {
  // Only one slot of each pair is filled, the back one for the weapon and the hand one for the
  // pickaxe. Taking away exactly those slots leaves an empty one in each pair, so the answer turns
  // false, and it shows that a null slot is tolerated.
  back->EquipWeapon(WeaponId::PlayerAxe001, false);
  pickHand->EquipWeapon(WeaponId::PlayerPickaxe, false);
  EXPECT_TRUE(equipment->IsWeaponEquipped());
  EXPECT_TRUE(equipment->IsPickaxeEquipped());
  equipment->weaponSlotBack = nullptr;
  equipment->pickaxeSlotRightHand = nullptr;
  EXPECT_FALSE(equipment->IsWeaponEquipped());
  EXPECT_FALSE(equipment->IsPickaxeEquipped());
}

TEST_F(EquipmentPlayerTest, SavingStoresTheIndexAndRecordsEveryIndexEverSaved) {
  // Index 1 is saved first and 0 after it, so the current value ends at 0 while both Seen keys
  // remain. Saving only adds to that record; it does not erase an earlier index.
  EquipmentPlayer::SaveWeapon(TargetType::Player, 1);
  EquipmentPlayer::SaveWeapon(TargetType::Player, 0);
  EquipmentPlayer::SavePickaxe(TargetType::Player, 0);
  // A save does not look at any variant list, so 3 is stored as it is. Whether it names a tool is
  // settled only on reading.
  EquipmentPlayer::SaveWeapon(TargetType::NPCHumanoid, 3);

  // The default of -7 is a value no save here uses, so a missing key cannot pass for a stored 0 or
  // -1.
  EXPECT_EQ(store.GetInt("PlayerSavedWeapon", -7), 0);
  EXPECT_EQ(store.GetInt("PlayerSavedWeapon1Seen", 0), 1);
  EXPECT_EQ(store.GetInt("PlayerSavedWeapon0Seen", 0), 1);
  EXPECT_FALSE(store.HasKey("PlayerSavedWeapon2Seen"));
  EXPECT_EQ(store.GetInt("PlayerSavedPickaxe", -7), 0);
  EXPECT_EQ(store.GetInt("PlayerSavedPickaxe0Seen", 0), 1);
  EXPECT_EQ(store.GetInt("NPCHumanoidSavedWeapon", -7), 3);
  EXPECT_EQ(store.GetInt("NPCHumanoidSavedWeapon3Seen", 0), 1);

  EXPECT_EQ(EquipmentPlayer::GetSavedWeaponIdx(TargetType::Player), 0);
  EXPECT_EQ(EquipmentPlayer::GetSavedPickaxeIdx(TargetType::Player), 0);
  EXPECT_EQ(EquipmentPlayer::GetSavedWeaponIdx(TargetType::NPCHumanoid), 3);
  // No pickaxe was ever saved under this target, and a missing key reads as -1.
  EXPECT_EQ(EquipmentPlayer::GetSavedPickaxeIdx(TargetType::NPCHumanoid), -1);
  // The equipment reads under its own target kind's name.
  equipment->targetType = TargetType::NPCHumanoid;
  // Four entries make index 3 valid, and only the last one is PlayerAxe002. Getting it proves that
  // 3 was read under NPCHumanoid; the player's saved 0 would have given PlayerAxe001.
  equipment->weaponVariants = {WeaponId::PlayerAxe001, WeaponId::PlayerAxe001, WeaponId::PlayerAxe001,
                               WeaponId::PlayerAxe002};
  EXPECT_EQ(equipment->GetSavedWeapon(), WeaponId::PlayerAxe002);
}

TEST_F(EquipmentPlayerTest, ASavedIndexOutsideTheCatalogueEquipsNothingAndSaysSo) {
  // The list has two axes at 0 and 1, so 2 is the first index past its end.
  EquipmentPlayer::SaveWeapon(TargetType::Player, 2);
  Engine::LogCapture capture;
  EXPECT_EQ(equipment->GetSavedWeapon(), WeaponId::None);
  // The message is counted before Initialize, because that reads the saved index again.
  EXPECT_EQ(capture.CountContaining("index 2"), 1);
  equipment->Initialize();
  EXPECT_FALSE(equipment->IsWeaponEquipped());
}

TEST_F(EquipmentPlayerTest, ActivatingAToolCopiesItsNumbersIntoTheHandWeaponWhoseModelStays) {
  EquipmentPlayer::SaveWeapon(TargetType::Player, 0);
  EquipmentPlayer::SavePickaxe(TargetType::Player, 0);
  equipment->Initialize();
  // The object and its renderer are remembered so that the checks below can tell rewritten numbers
  // from a replaced weapon.
  Weapon* handWeapon = hand->equippedWeapon.Get();
  Engine::Renderer* axeModel = handWeapon->weaponRenderer.Get();
  ASSERT_EQ(HandDamage(), kAxe1);

  // Showing only switches models.
  switcher->ShowPickaxe();
  EXPECT_EQ(HandDamage(), kAxe1);
  EXPECT_EQ(hand->equippedWeapon->weaponType, WeaponType::Weapon);

  // Damage, type and id move together into the weapon already in the hand. Code that reads
  // weaponId from the hand slot therefore sees the active tool, not the model that is held.
  equipment->ActivatePickaxe();
  EXPECT_EQ(HandDamage(), kPickaxe);
  EXPECT_EQ(hand->equippedWeapon->weaponType, WeaponType::Pickaxe);
  EXPECT_EQ(hand->equippedWeapon->weaponId, WeaponId::PlayerPickaxe);
  EXPECT_EQ(hand->equippedWeapon.Get(), handWeapon);  // still the axe's object and model
  EXPECT_EQ(handWeapon->weaponRenderer.Get(), axeModel);
  EXPECT_EQ(back->equippedWeapon->GetDamage(), kAxe1);  // the back copy keeps the axe's real numbers

  // Goes straight from pickaxe to leg, without the axe in between: each activation overwrites
  // whatever the previous one left.
  equipment->ActivateLeg();
  EXPECT_EQ(HandDamage(), kKick);
  EXPECT_EQ(hand->equippedWeapon->weaponType, WeaponType::Leg);

  // The hand weapon's numbers have been overwritten twice by now, so the axe's values have to come
  // from elsewhere; the copy on the back still holds them.
  equipment->ActivateAxe();
  EXPECT_EQ(HandDamage(), kAxe1);
  EXPECT_EQ(hand->equippedWeapon->weaponId, WeaponId::PlayerAxe001);
}

TEST_F(EquipmentPlayerTest, TheSwitcherShowsTheToolInUseInTheHandAndTheOtherOnTheBack) {
  EquipmentPlayer::SaveWeapon(TargetType::Player, 1);
  EquipmentPlayer::SavePickaxe(TargetType::Player, 0);
  equipment->Initialize();  // ends showing the weapon

  // The fields are in the order of the check calls below. The value {true, false, false, true}
  // reads as axe in the hand and pickaxe on the back; within each pair exactly one model shows.
  struct Expectation {
    bool hand, back, pickHand, pickBack;
  };
  const auto check = [&](Expectation e) {
    EXPECT_EQ(Shown(hand), e.hand);
    EXPECT_EQ(Shown(back), e.back);
    EXPECT_EQ(Shown(pickHand), e.pickHand);
    EXPECT_EQ(Shown(pickBack), e.pickBack);
  };
  {
    SCOPED_TRACE("after Initialize");
    check({true, false, false, true});
  }
  switcher->ShowPickaxe();
  {
    SCOPED_TRACE("ShowPickaxe");
    check({false, true, true, false});
  }
  switcher->ShowWeapon();
  {
    SCOPED_TRACE("ShowWeapon");
    check({true, false, false, true});
  }
  // Equipping a pickaxe shows it.
  equipment->EquipPickaxe(WeaponId::PlayerPickaxe);
  {
    SCOPED_TRACE("EquipPickaxe");
    check({false, true, true, false});
  }
}

TEST_F(EquipmentPlayerTest, TheSwitcherSkipsEmptySlots) {
  EquipmentPlayer::SaveWeapon(TargetType::Player, 0);
  equipment->Initialize();  // no pickaxe saved
  // With no pickaxe to show, the axe still moves to the back and the hand looks empty. The switch
  // does not depend on the other tool being there.
  switcher->ShowPickaxe();
  EXPECT_FALSE(Shown(hand));
  EXPECT_TRUE(Shown(back));
  switcher->ShowWeapon();
  EXPECT_TRUE(Shown(hand));
  EXPECT_FALSE(Shown(back));
}

TEST_F(EquipmentPlayerTest, AnOrdinaryAxeLeavesTheMjolnirAndItsEndRestoresTheSavedAxe) {
  // Index 1 is saved so that the restored axe, with its 14, differs from the one picked up later,
  // with its 10.
  EquipmentPlayer::SaveWeapon(TargetType::Player, 1);
  equipment->Initialize();

  // The forced flag goes with both ends of the buff. The Mjolnir is registered as special, and a
  // special weapon gives way only to a forced equip.
  equipment->EquipWeapon(WeaponId::PlayerAxeMjolnir, true);  // the buff starts
  equipment->ActivateAxe();
  EXPECT_EQ(Held(hand), WeaponId::PlayerAxeMjolnir);
  EXPECT_EQ(Held(back), WeaponId::PlayerAxeMjolnir);
  EXPECT_EQ(HandDamage(), kMjolnir);

  // Not forced, so both slots of the pair keep the Mjolnir.
  equipment->EquipWeapon(WeaponId::PlayerAxe001, false);  // a picked-up axe
  EXPECT_EQ(Held(hand), WeaponId::PlayerAxeMjolnir);
  EXPECT_EQ(Held(back), WeaponId::PlayerAxeMjolnir);

  // Equipping alone does not save: the saved index is still 1, so PlayerAxe002 comes back and not
  // the axe picked up meanwhile. Without the forced flag the special weapon would stay.
  equipment->EquipWeapon(equipment->GetSavedWeapon(), true);  // the buff ends
  equipment->ActivateAxe();
  EXPECT_EQ(Held(hand), WeaponId::PlayerAxe002);
  EXPECT_EQ(Held(back), WeaponId::PlayerAxe002);
  EXPECT_EQ(HandDamage(), kAxe2);
}

TEST_F(EquipmentPlayerTest, NoWeaponAndMissingSlotsAreSkipped) {
  // None is ignored even when the equip is forced, so it cannot be used to empty a slot.
  equipment->EquipWeapon(WeaponId::None, true);
  equipment->EquipPickaxe(WeaponId::None);
  equipment->EquipLeg(WeaponId::None, true);
  EXPECT_EQ(factory.created, 0);

  // One slot of each pair is taken away, the back one for the weapon and the hand one for the
  // pickaxe. The slot that remains must still be filled.
  equipment->weaponSlotBack = nullptr;
  equipment->pickaxeSlotRightHand = nullptr;
  equipment->EquipWeapon(WeaponId::PlayerAxe001, false);
  equipment->EquipPickaxe(WeaponId::PlayerPickaxe);
  EXPECT_EQ(Held(hand), WeaponId::PlayerAxe001);
  EXPECT_EQ(Held(back), WeaponId::None);
  EXPECT_EQ(Held(pickBack), WeaponId::PlayerPickaxe);
  EXPECT_EQ(Held(pickHand), WeaponId::None);
  // Activating from an empty store keeps the hand's numbers.
  equipment->ActivateAxe();
  EXPECT_EQ(HandDamage(), kAxe1);
}

// A kick state between two idles: the leg's numbers while it plays, the axe's after.
TEST_F(EquipmentPlayerTest, TheKickStateHitsWithTheLegNumbersAndGivesTheAxeBack) {
  EquipmentPlayer::SaveWeapon(TargetType::Player, 0);
  EquipmentPlayer::SavePickaxe(TargetType::Player, 0);
  equipment->Initialize();
  // Beginning with the pickaxe's numbers makes two things visible: Idle leaves them alone, and the
  // end of the kick goes to the axe instead of back to the tool used before.
  equipment->ActivatePickaxe();  // mining before the kick

  Engine::AnimatorController controller;
  controller.AddParameter("Kick", Engine::AnimatorControllerParameterType::Trigger);
  auto& layer = controller.AddLayer();
  auto& idle = layer.AddState("Idle", 1.0f, true);
  // With a duration of 0 there is no blend, so the trigger leads into Kick within the few frames
  // stepped below.
  idle.AddTransition("Kick").AddCondition(Engine::AnimatorConditionMode::If, "Kick").duration = 0.0f;
  auto& kick = layer.AddState("Kick", 0.5f, false);
  // Only the Kick state carries the behaviour; both changes of numbers hang on entering and
  // leaving this state.
  kick.AddBehaviour<Gameplay::WeaponSystems::KickAnimatorBehaviour>();
  auto& toIdle = kick.AddTransition("Idle");
  toIdle.hasExitTime = true;
  toIdle.exitTime = 1.0f;
  toIdle.duration = 0.0f;
  // The animator sits on the model, a child of the player root that carries the equipment.
  auto* model = Engine::GameObject::Create("Model");
  // Activated only after the parent and the controller are set, so the behaviour can find the
  // equipment above the model when its state is entered.
  model->SetActive(false);
  model->transform()->SetParent(player->transform(), false);
  auto* animator = model->AddComponent<Engine::Animator>();
  animator->runtimeAnimatorController = &controller;
  model->SetActive(true);
  world.StepFrames(3, kFrame);
  ASSERT_EQ(HandDamage(), kPickaxe);  // idle touches nothing

  animator->SetTrigger("Kick");
  world.StepFrames(3, kFrame);
  // Three frames are 0.05 s of a 0.5 s state, so the kick is still playing. If it were not, the
  // damage check below would look at the wrong state.
  ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Kick"));
  EXPECT_EQ(HandDamage(), kKick);
  EXPECT_EQ(hand->equippedWeapon->weaponType, WeaponType::Leg);

  world.StepUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"); }, 120);
  // One more frame after Idle is reported, so the exit from Kick has taken effect before the
  // numbers are read.
  world.StepFrames(1, kFrame);
  // Leaving the kick activates the axe whatever was active before it: the sequence is 30, then 5,
  // then 10, not back to 30.
  EXPECT_EQ(HandDamage(), kAxe1);
  EXPECT_EQ(hand->equippedWeapon->weaponType, WeaponType::Weapon);

  // A second kick still finds the equipment.
  equipment->ActivatePickaxe();
  // The hand was set to the pickaxe's 30 again, so reading 5 can only come from this second entry
  // into the state.
  animator->SetTrigger("Kick");
  world.StepFrames(3, kFrame);
  EXPECT_EQ(HandDamage(), kKick);
  // The animator refers to the controller, a local of this test, while the world lives on in the
  // fixture; the model therefore has to go before the controller does.
  Engine::DestroyImmediate(model);
}

}  // namespace
}  // namespace EquipmentTesting
