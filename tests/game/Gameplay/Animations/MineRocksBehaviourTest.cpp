// The rock-mining animator state switches tools: on the player the pickaxe shows and its numbers
// are the hand weapon's while the state plays, the weapon and the axe's numbers come back on
// leaving; on a villager only the models switch.
#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Gameplay/Animations/MineRocksNPCAnimatorBehaviour.h"
#include "game/Gameplay/Animations/MineRocksPlayerAnimatorBehaviour.h"
#include "game/Gameplay/WeaponSystems/EquipmentNPCGatherer.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Gameplay/WeaponSystems/WeaponPickaxeSwitcher.h"
#include "tests/game/Gameplay/WeaponSystems/EquipmentTestSupport.h"

namespace EquipmentTesting {
namespace {

using Common::ConstantsAndEnums::TargetType;
using Gameplay::Animations::MineRocksNPCAnimatorBehaviour;
using Gameplay::Animations::MineRocksPlayerAnimatorBehaviour;
using Gameplay::WeaponSystems::EquipmentNPCGatherer;
using Gameplay::WeaponSystems::EquipmentPlayer;
using Gameplay::WeaponSystems::WeaponPickaxeSwitcher;

constexpr float kFrame = 1.0f / 60.0f;
// The name has to match in three places: the parameter, the conditions of both transitions and the
// SetBool call in Mine.
constexpr const char* kMining = "GatheringRocks";

// Damage numbers that tell the tools apart.
constexpr int kAxe = 10;
constexpr int kPickaxe = 30;

// Which of the four tool models are shown.
struct Models {
  // The first pair is the weapon in the hand and on the back, the second the pickaxe in the same
  // two places.
  bool hand, back, pickHand, pickBack;
};
// Each tool is shown in exactly one of its two places, and the hand holds one tool at a time, so
// the two sets are exact opposites.
constexpr Models kWeaponInHand{true, false, false, true};
constexpr Models kPickaxeInHand{false, true, true, false};

// Holds one character with its tools and animator. A test calls BuildController, MakeCharacter and
// Equip, initializes the equipment, and then calls Animate; each step uses what an earlier one
// left in the members, so the order matters. Mine then switches the state, and the Expect helpers
// read models and damage numbers separately, because the two behaviours differ in just that.
class MineRocksBehaviourTest : public ::testing::Test {
protected:
  MineRocksBehaviourTest() {
    // The preferences keep a pointer to this fixture's in-memory store, so the destructor takes it
    // away before the store is destroyed.
    Engine::Prefs::SetStore(&store);
    factory.Add(WeaponId::PlayerAxe001, WeaponType::Weapon, kAxe);
    factory.Add(WeaponId::PlayerPickaxe, WeaponType::Pickaxe, kPickaxe);
  }
  ~MineRocksBehaviourTest() override { Engine::Prefs::SetStore(nullptr); }

  // Idle and a looping mining state that `Behaviour` sits on, switched by the mining bool.
  template <class Behaviour>
  void BuildController() {
    controller.AddParameter(kMining, Engine::AnimatorControllerParameterType::Bool);
    auto& layer = controller.AddLayer();
    layer.AddState("Idle", 1.0f, true);
    layer.AddState("MineRocks", 0.8f, true);
    // States are reached by the order they were added: 0 is Idle, 1 is MineRocks. A duration of 0
    // switches without a blend, so a few frames are enough to arrive in the new state.
    layer.states[0].AddTransition("MineRocks").AddCondition(Engine::AnimatorConditionMode::If, kMining).duration = 0.0f;
    // Only the mining state carries the behaviour, so the tools change on entering it, while it
    // plays and on leaving it.
    layer.states[1].AddBehaviour<Behaviour>();
    layer.states[1].AddTransition("Idle").AddCondition(Engine::AnimatorConditionMode::IfNot, kMining).duration = 0.0f;
  }

  // An inactive character root with the four tool slots and the switcher.
  Engine::GameObject* MakeCharacter(const std::string& name) {
    Engine::GameObject* root = Engine::GameObject::Create(name);
    // Stays inactive until Animate, so that the slots, switcher and equipment are fully wired by
    // the time the object goes live.
    root->SetActive(false);
    hand = MakeSlot("WeaponHand", root->transform(), &factory);
    back = MakeSlot("WeaponBack", root->transform(), &factory);
    pickHand = MakeSlot("PickaxeHand", root->transform(), &factory);
    pickBack = MakeSlot("PickaxeBack", root->transform(), &factory);
    // Switcher and equipment work on the same four slots: the switcher is told which models to
    // show, the equipment which weapons they hold.
    switcher = root->AddComponent<WeaponPickaxeSwitcher>();
    switcher->weaponSlotRightHand = hand;
    switcher->weaponSlotBack = back;
    switcher->pickaxeSlotRightHand = pickHand;
    switcher->pickaxeSlotBack = pickBack;
    return root;
  }

  // The character's equipment over the four slots, with one axe and one pickaxe variant.
  template <class Equipment>
  Equipment* Equip(Engine::GameObject& root) {
    auto* equipment = root.AddComponent<Equipment>();
    equipment->weaponSlotRightHand = hand;
    equipment->weaponSlotBack = back;
    equipment->pickaxeSlotRightHand = pickHand;
    equipment->pickaxeSlotBack = pickBack;
    // A single variant in each list, so index 0 is the one valid choice.
    equipment->weaponVariants = {WeaponId::PlayerAxe001};
    equipment->pickaxeVariants = {WeaponId::PlayerPickaxe};
    // Set by MakeCharacter, which must therefore have run before.
    equipment->weaponPickaxeSwitcher = switcher;
    return equipment;
  }

  // The animator on the character's own object, where the state behaviours look for the tools.
  void Animate(Engine::GameObject& root) {
    animator = root.AddComponent<Engine::Animator>();
    animator->runtimeAnimatorController = &controller;
    root.SetActive(true);
    world.StepFrames(3, kFrame);
    // A failed ASSERT leaves just this helper, not the test, which is why the callers wrap Animate
    // and Mine in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  }

  void Mine(bool on) {
    animator->SetBool(kMining, on);
    // Three frames are 0.05 s, a small part of the 0.8 s the mining state lasts, so the checks run
    // early in its first loop.
    world.StepFrames(3, kFrame);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(on ? "MineRocks" : "Idle"));
  }

  void ExpectModels(Models m) const {
    EXPECT_EQ(Shown(hand), m.hand);
    EXPECT_EQ(Shown(back), m.back);
    EXPECT_EQ(Shown(pickHand), m.pickHand);
    EXPECT_EQ(Shown(pickBack), m.pickBack);
  }

  // The numbers hits read: the hand weapon's.
  void ExpectHandTool(WeaponId id, WeaponType type, int damage) const {
    const Weapon* weapon = hand->equippedWeapon.Get();
    // Stops here when the hand is empty, since the lines below read through the pointer.
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->weaponId, id);
    EXPECT_EQ(weapon->weaponType, type);
    EXPECT_EQ(weapon->GetDamage(), damage);
  }

  Engine::World world;
  Engine::MemoryPrefsStore store;
  FakeGameFactory factory;
  Engine::AnimatorController controller;
  Engine::Animator* animator = nullptr;
  WeaponSlot* hand = nullptr;
  WeaponSlot* back = nullptr;
  WeaponSlot* pickHand = nullptr;
  WeaponSlot* pickBack = nullptr;
  WeaponPickaxeSwitcher* switcher = nullptr;
};

TEST_F(MineRocksBehaviourTest, ThePlayerMinesWithThePickaxeAndGetsTheAxeBackOnLeaving) {
  BuildController<MineRocksPlayerAnimatorBehaviour>();
  Engine::GameObject* player = MakeCharacter("Player");
  auto* equipment = Equip<EquipmentPlayer>(*player);
  // The saved choices are written before Initialize, so that they are in the store when the
  // equipment is set up.
  EquipmentPlayer::SaveWeapon(TargetType::Player, 0);
  EquipmentPlayer::SavePickaxe(TargetType::Player, 0);
  equipment->Initialize();
  ASSERT_NO_FATAL_FAILURE(Animate(*player));
  {
    SCOPED_TRACE("idle");
    ExpectModels(kWeaponInHand);
    ExpectHandTool(WeaponId::PlayerAxe001, WeaponType::Weapon, kAxe);
  }

  // The second round shows that leaving the state restores everything it needs to be entered
  // again.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_NO_FATAL_FAILURE(Mine(true));
    ExpectModels(kPickaxeInHand);
    ExpectHandTool(WeaponId::PlayerPickaxe, WeaponType::Pickaxe, kPickaxe);
    // Only the hand's weapon changes its numbers. The pickaxe on the back keeps 30 and the axe now
    // shown on the back keeps 10, so there is something to restore from.
    EXPECT_EQ(pickBack->equippedWeapon->GetDamage(), kPickaxe);
    EXPECT_EQ(back->equippedWeapon->GetDamage(), kAxe) << "the back copy keeps the axe's own numbers";

    // Something else switching tools mid-swing is undone by the next frame of the state.
    switcher->ShowWeapon();
    // ShowWeapon resets the models and ActivateAxe the numbers; a single frame has to bring back
    // both, so the state cannot act on entering alone.
    equipment->ActivateAxe();
    world.Step(kFrame);
    ExpectModels(kPickaxeInHand);
    ExpectHandTool(WeaponId::PlayerPickaxe, WeaponType::Pickaxe, kPickaxe);

    ASSERT_NO_FATAL_FAILURE(Mine(false));
    ExpectModels(kWeaponInHand);
    ExpectHandTool(WeaponId::PlayerAxe001, WeaponType::Weapon, kAxe);
  }
}

TEST_F(MineRocksBehaviourTest, AVillagerOnlySwitchesModels) {
  BuildController<MineRocksNPCAnimatorBehaviour>();
  Engine::GameObject* villager = MakeCharacter("Villager");
  auto* equipment = Equip<EquipmentNPCGatherer>(*villager);
  equipment->Initialize();
  ASSERT_NO_FATAL_FAILURE(Animate(*villager));
  ExpectModels(kWeaponInHand);

  ASSERT_NO_FATAL_FAILURE(Mine(true));
  {
    SCOPED_TRACE("mining");
    ExpectModels(kPickaxeInHand);
    // Here the models and the numbers part ways: the pickaxe is in view while the hand weapon is
    // still the axe with its damage of 10.
    ExpectHandTool(WeaponId::PlayerAxe001, WeaponType::Weapon, kAxe);
  }
  // Models alone are disturbed, as they are all that this behaviour manages.
  switcher->ShowWeapon();
  world.Step(kFrame);
  {
    SCOPED_TRACE("shown again by the next frame of the state");
    ExpectModels(kPickaxeInHand);
  }

  ASSERT_NO_FATAL_FAILURE(Mine(false));
  {
    SCOPED_TRACE("after mining");
    ExpectModels(kWeaponInHand);
    // The axe was in the hand's numbers all along, so this guards against leaving the state
    // changing them.
    ExpectHandTool(WeaponId::PlayerAxe001, WeaponType::Weapon, kAxe);
  }
}

}  // namespace
}  // namespace EquipmentTesting
