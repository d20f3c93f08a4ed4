// The player's hit and kick cones turned into animator booleans, with the tool conditions, the
// resource kinds, the Mjolnir buff and the celebration that owns the animator.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/SphereCollider.h"
#include "game/Gameplay/Buff/Mjolnir.h"
#include "game/Gameplay/Buff/Rampage.h"
#include "game/Gameplay/Gathering/ResourceSource.h"
#include "game/Gameplay/Searching/SearchTargetEnemy.h"
#include "game/Gameplay/Searching/SearchTargetResourceSource.h"
#include "game/Gameplay/Vision/Vision.h"
#include "game/Gameplay/Vision/VisualInputToAnimationPlayer.h"
#include "game/Gameplay/Vision/VisualInputTypeToAnimation.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"
#include "tests/game/Gameplay/Gathering/SourcesTestSupport.h"

namespace SourcesTesting {
namespace {

using Gameplay::Searching::SearchTargetType;
using Gameplay::Vision::VisualInputToAnimationPlayer;
using Gameplay::Vision::VisualInputTypeToAnimation;
using Gameplay::WeaponSystems::EquipmentPlayer;
using Gameplay::WeaponSystems::WeaponSlot;
using Player = VisualInputToAnimationPlayer;

// Search markers are placed around a player at the world origin, the world is stepped, and the
// tests read back both the animator's booleans and the input component's own flags. The fixture
// wires two cones, three rules and two tool slots into one player, so a test varies only tools,
// markers, buffs and the player's heading. Each rule links a kind of search target to a parameter
// name; the tools at hand then decide whether that parameter is raised. Markers and tools take
// effect when the world steps, so a Step belongs between a change to them and the expectation
// about it.
class VisualInputTest : public SourcesFixture {
protected:
  VisualInputTest() {
    controller.SetName("PlayerAnimator");
    // GatheringRocks is registered although none of the three rules names it: the component picks
    // it by itself when the source in the cone is a rock and the pickaxe is at hand.
    for (const char* name : {Player::MeleeAttacking, Player::GatheringWood, Player::GatheringRocks, "Kicking"})
      controller.AddParameter(name, Engine::AnimatorControllerParameterType::Bool);
    controller.AddLayer().AddState("Idle", 1.0f, true);

    // The last argument is a minimum cosine, not degrees. A value of 0.5 accepts markers less than
    // 60 degrees to either side, here within 3 m; the kick cone's 0.0 accepts anything less than
    // 90 degrees to the side, but only within 1.5 m. The tests rely on this difference to put a
    // marker in one cone, in both or in neither.
    Configure(hitVision, 3.0f, 0.5f);
    Configure(kickVision, 1.5f, 0.0f);
    Rule(enemyHit, SearchTargetType::SearchTargetEnemy, Player::MeleeAttacking);
    Rule(sourceHit, SearchTargetType::SearchTargetResourceSource, Player::GatheringWood);
    Rule(enemyKick, SearchTargetType::SearchTargetEnemy, "Kicking");

    player = Engine::GameObject::Create("Player");
    // The player stays inactive until every reference is assigned, so activation finds the
    // controller, slots, cones and rules in place.
    player->SetActive(false);
    animator = player->AddComponent<Engine::Animator>();
    animator->runtimeAnimatorController = &controller;
    equipment = player->AddComponent<EquipmentPlayer>();
    weaponSlot = Slot("WeaponSlot");
    pickaxeSlot = Slot("PickaxeSlot");
    equipment->weaponSlotRightHand = weaponSlot;
    equipment->pickaxeSlotRightHand = pickaxeSlot;
    input = player->AddComponent<Player>();
    input->equipmentPlayer = equipment;
    input->hitVision = &hitVision;
    input->kickVision = &kickVision;
    input->animator = animator;
    input->hitTransitions = {Engine::Ref<VisualInputTypeToAnimation>(&enemyHit),
                             Engine::Ref<VisualInputTypeToAnimation>(&sourceHit)};
    input->kickTransitions = {Engine::Ref<VisualInputTypeToAnimation>(&enemyKick)};
    // The cones look from the player's own transform, so turning the player turns what it sees.
    input->visionOrigin = player->transform();
    player->SetActive(true);
    // One step runs the freshly activated player before a test places its first marker.
    Step();
  }

  // The count of 8 is well above the one marker a test keeps in the world at a time, so the cut to
  // the configured count never decides a result here.
  static void Configure(Gameplay::Vision::Vision& vision, float radius, float angle) {
    vision.visionRadius = FloatReference::Constant(radius);
    vision.visionAngle = FloatReference::Constant(angle);
    vision.perceivedObjectsCount = IntReference(Common::DataStructures::NumberVariables::UseChoice::Constant, 8);
  }
  // The layer has to stay the same as the one Marker gives its child object, or the markers no
  // longer match the rules.
  static void Rule(VisualInputTypeToAnimation& rule, SearchTargetType type, const char* parameter) {
    rule.inputType = type;
    rule.inputLayer = LayerFlag::Searching;
    rule.outputAnimationParameter = parameter;
  }
  // Needs player to exist already, because the slot is parented under it.
  WeaponSlot* Slot(const std::string& name) {
    auto* object = Engine::GameObject::Create(name);
    object->transform()->SetParent(player->transform(), false);
    return object->AddComponent<WeaponSlot>();
  }
  // Brings a slot to the wanted state and does nothing if it is already there, so each table row
  // can call it without knowing the row before. Going from "rock, pickaxe" to "rock, both tools"
  // creates only the weapon and leaves the pickaxe alone.
  void Equip(WeaponSlot* slot, bool equipped) {
    if (equipped && !slot->equippedWeapon) {
      auto* object = Engine::GameObject::Create("Tool");
      object->transform()->SetParent(slot->transform(), false);
      slot->equippedWeapon = object->AddComponent<Gameplay::WeaponSystems::Weapon>();
    } else if (!equipped && slot->equippedWeapon) {
      // The slot's reference is not reset here. A later call that equips the slot again depends on
      // the reference reading as empty once the tool's object is destroyed.
      Engine::DestroyImmediate(slot->equippedWeapon->gameObject());
    }
  }
  // A search marker on the Searching layer ahead of the player (+Z), under a root that may carry
  // a resource source of `kind`.
  Engine::GameObject* Marker(SearchTargetType type, float distance, float degrees = 0.0f,
                             const PickupType* kind = nullptr) {
    auto* root = Engine::GameObject::Create("Thing");
    // Inactive while it is put together, so the source, the collider and the search target all
    // come alive in one go, already positioned and on the right layer.
    root->SetActive(false);
    const float r = glm::radians(degrees);
    // Degrees count from +Z towards +X, the same sense as a positive yaw of the player. A marker
    // at 2 m and 70 degrees lands at about x 1.88, z 0.68.
    root->transform()->SetPosition({std::sin(r) * distance, 0.0f, std::cos(r) * distance});
    // The kind sits on the root while the collider sits on the child, so learning the kind takes a
    // step up from the object the cone reports.
    if (kind) root->AddComponent<G::ResourceSource>()->resourceType = *kind;
    auto* marker = Engine::GameObject::Create("Marker");
    marker->transform()->SetParent(root->transform(), false);
    marker->SetLayer(Layers::Searching.index);
    auto* sphere = marker->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(0.3f);
    // The marker is a trigger, so these tests also depend on the cone query reporting triggers.
    sphere->SetIsTrigger(true);
    if (type == SearchTargetType::SearchTargetEnemy)
      marker->AddComponent<Gameplay::Searching::SearchTargetEnemy>();
    else
      marker->AddComponent<Gameplay::Searching::SearchTargetResourceSource>();
    root->SetActive(true);
    return root;
  }
  [[nodiscard]] bool Raised(const char* parameter) { return animator->GetBool(parameter); }

  // The player keeps pointers to the controller, the cones and the rules, which is why they are
  // members and not locals of the constructor.
  Engine::AnimatorController controller;
  Gameplay::Vision::Vision hitVision;
  Gameplay::Vision::Vision kickVision;
  VisualInputTypeToAnimation enemyHit;
  VisualInputTypeToAnimation sourceHit;
  VisualInputTypeToAnimation enemyKick;
  Engine::GameObject* player = nullptr;
  Engine::Animator* animator = nullptr;
  EquipmentPlayer* equipment = nullptr;
  WeaponSlot* weaponSlot = nullptr;
  WeaponSlot* pickaxeSlot = nullptr;
  Player* input = nullptr;
};

// What one source in the hit cone raises, by its kind, the tools at hand and the Mjolnir buff.
TEST_F(VisualInputTest, ASourceRaisesTheParameterOfItsKindWhenItsToolIsAtHand) {
  struct Case {
    const char* name;
    PickupType kind;
    bool weapon, pickaxe, mjolnir;
    const char* raised;  // null: nothing
  };
  // With the Mjolnir buff a rock is treated as wood, including wood's condition: the weapon raises
  // GatheringWood, while the pickaxe alone, enough for an ordinary rock, raises nothing.
  const Case cases[] = {
      {"tree, weapon", PickupType::Wood, true, false, false, Player::GatheringWood},
      {"tree, pickaxe only", PickupType::Wood, false, true, false, nullptr},
      {"rock, weapon only", PickupType::Rock, true, false, false, nullptr},
      {"rock, pickaxe", PickupType::Rock, false, true, false, Player::GatheringRocks},
      {"rock, both tools", PickupType::Rock, true, true, false, Player::GatheringRocks},
      {"rock, Mjolnir, weapon", PickupType::Rock, true, false, true, Player::GatheringWood},
      {"rock, Mjolnir, pickaxe only", PickupType::Rock, false, true, true, nullptr},
      // Any other kind raises the rule's own parameter, under that parameter's condition.
      {"other kind, weapon", PickupType::Bone, true, false, false, Player::GatheringWood},
      {"other kind, pickaxe only", PickupType::Bone, false, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Equip(weaponSlot, c.weapon);
    Equip(pickaxeSlot, c.pickaxe);
    // A duration of 100 cannot run out during a row's few steps. The other branch ends a buff left
    // from the previous row; without it the rows after the Mjolnir ones would start with the buff
    // still active.
    if (c.mjolnir)
      timers->StartTimer<Gameplay::Buff::Mjolnir>(100.0f, [] {});
    else
      timers->StopAllOfType<Gameplay::Buff::Mjolnir>();
    // At 2 m straight ahead the source is inside the 3 m hit cone and outside the 1.5 m kick cone.
    Engine::GameObject* source = Marker(SearchTargetType::SearchTargetResourceSource, 2.0f, 0.0f, &c.kind);
    Step(2);
    // Exactly the named parameter may be up, and the other two must be down. The null check comes
    // first because building a std::string from a null pointer is undefined.
    for (const char* parameter : {Player::MeleeAttacking, Player::GatheringWood, Player::GatheringRocks})
      EXPECT_EQ(Raised(parameter), c.raised && std::string(c.raised) == parameter) << parameter;
    // The flag follows a rule whose condition holds, not mere sight: a tree in the cone with only
    // a pickaxe at hand leaves it false.
    EXPECT_EQ(input->hitVisionEntered, c.raised != nullptr);
    EXPECT_FALSE(input->enemyAhead);
    // Removing the source and stepping again proves that the outputs fall back, and keeps a raised
    // boolean from leaking into the next row.
    Engine::DestroyImmediate(source);
    Step(2);
    EXPECT_FALSE(Raised(Player::GatheringWood));
    EXPECT_FALSE(Raised(Player::GatheringRocks));
  }
}

// Same arrangement as the Mjolnir row of the table, weapon only and a rock ahead, but with a
// different buff type running. The rock then has neither its pickaxe nor the conversion to wood.
TEST_F(VisualInputTest, AnotherBuffDoesNotTurnRockIntoWood) {
  Equip(weaponSlot, true);
  timers->StartTimer<Gameplay::Buff::Rampage>(100.0f, [] {});
  const PickupType rock = PickupType::Rock;
  Marker(SearchTargetType::SearchTargetResourceSource, 2.0f, 0.0f, &rock);
  Step(2);
  EXPECT_FALSE(Raised(Player::GatheringWood));
}

// The first half shows that enemyAhead also needs the weapon: the enemy is in the cone, yet the
// flag stays false until the weapon slot is filled.
TEST_F(VisualInputTest, AnEnemyAheadNeedsTheWeaponAndSetsEnemyAhead) {
  Marker(SearchTargetType::SearchTargetEnemy, 2.0f);
  Step(2);
  EXPECT_FALSE(Raised(Player::MeleeAttacking));
  EXPECT_FALSE(input->hitVisionEntered);
  EXPECT_FALSE(input->enemyAhead);
  Equip(weaponSlot, true);
  Step(2);
  EXPECT_TRUE(Raised(Player::MeleeAttacking));
  EXPECT_TRUE(input->hitVisionEntered);
  EXPECT_TRUE(input->enemyAhead);
  EXPECT_FALSE(input->kickVisionEntered) << "2 m is outside the kick cone";
  EXPECT_FALSE(Raised("Kicking"));
}

TEST_F(VisualInputTest, OnlyWhatIsInsideTheHitConeCounts) {
  Equip(weaponSlot, true);
  Engine::GameObject* aside = Marker(SearchTargetType::SearchTargetEnemy, 2.0f, 70.0f);  // cos 70 < 0.5
  Step(2);
  EXPECT_FALSE(Raised(Player::MeleeAttacking));
  // After the turn the same marker is at 0 degrees from the player's forward, so its cosine rises
  // from about 0.34 to 1 and passes the 0.5 limit.
  player->transform()->SetEulerAngles({0.0f, 70.0f, 0.0f});  // turn to face it
  Step(2);
  EXPECT_TRUE(Raised(Player::MeleeAttacking));
  Engine::DestroyImmediate(aside);
}

// The two kinds of state behave differently when the cone empties. The booleans and
// hitVisionEntered drop, but enemyAhead is recomputed only while something is seen, so a true
// value does not prove that an enemy is there now.
TEST_F(VisualInputTest, AnEmptyHitConeKeepsEnemyAheadButClearsTheOutputs) {
  Equip(weaponSlot, true);
  Engine::GameObject* enemy = Marker(SearchTargetType::SearchTargetEnemy, 2.0f);
  Step(2);
  ASSERT_TRUE(input->enemyAhead);
  Engine::DestroyImmediate(enemy);
  Step(2);
  EXPECT_TRUE(input->enemyAhead) << "seeing nothing keeps the last value";
  EXPECT_FALSE(Raised(Player::MeleeAttacking));
  EXPECT_FALSE(input->hitVisionEntered);
  // Seeing only a tree is seeing something: the enemy is no longer ahead.
  const PickupType wood = PickupType::Wood;
  Marker(SearchTargetType::SearchTargetResourceSource, 2.0f, 0.0f, &wood);
  Step(2);
  EXPECT_FALSE(input->enemyAhead);
  EXPECT_TRUE(Raised(Player::GatheringWood));
}

TEST_F(VisualInputTest, TheKickConeRaisesItsOwnParameterWithoutTouchingEnemyAhead) {
  Equip(weaponSlot, true);
  // The cosine of 80 degrees is about 0.17: above the kick cone's 0.0 and below the hit cone's
  // 0.5. The distance of 1 m is within both radii, so the angle alone separates them.
  Engine::GameObject* close = Marker(SearchTargetType::SearchTargetEnemy, 1.0f, 80.0f);  // outside the hit cone
  Step(2);
  EXPECT_TRUE(Raised("Kicking"));
  EXPECT_TRUE(input->kickVisionEntered);
  EXPECT_FALSE(input->hitVisionEntered);
  EXPECT_FALSE(input->enemyAhead);
  Engine::DestroyImmediate(close);
  Step(2);
  EXPECT_FALSE(Raised("Kicking"));
  EXPECT_FALSE(input->kickVisionEntered);
}

TEST_F(VisualInputTest, ABusyAnimatorGetsNoParametersUntilAFightInterrupts) {
  Equip(weaponSlot, true);
  // Set by hand in place of a running celebration. Looking goes on while it is true, as
  // hitVisionEntered shows below; only the writes to the animator are held back.
  input->animatorBusy = true;
  const PickupType wood = PickupType::Wood;
  Engine::GameObject* tree = Marker(SearchTargetType::SearchTargetResourceSource, 2.0f, 0.0f, &wood);
  Step(2);
  EXPECT_TRUE(input->hitVisionEntered);
  EXPECT_FALSE(Raised(Player::GatheringWood));
  EXPECT_TRUE(input->animatorBusy) << "a tree does not interrupt the celebration";
  // The tree goes first so that the enemy alone accounts for the change of animatorBusy.
  Engine::DestroyImmediate(tree);
  Marker(SearchTargetType::SearchTargetEnemy, 2.0f);
  // The interruption takes effect in stages: the first step is only required to release the
  // animator, and the boolean is checked after the second.
  Step();
  EXPECT_FALSE(input->animatorBusy) << "an enemy ahead does";
  Step();
  EXPECT_TRUE(Raised(Player::MeleeAttacking));
}

TEST_F(VisualInputTest, DisablingClearsEveryOutput) {
  Equip(weaponSlot, true);
  Marker(SearchTargetType::SearchTargetEnemy, 1.0f);  // in both cones
  Step(2);
  ASSERT_TRUE(Raised(Player::MeleeAttacking));
  ASSERT_TRUE(Raised("Kicking"));
  // The booleans are checked straight after Disable, with no step between, so clearing must happen
  // in the call itself. The enemy stays in place, which makes the later steps prove that a
  // disabled component raises nothing and that Enable picks the enemy up again.
  input->Disable();
  EXPECT_FALSE(Raised(Player::MeleeAttacking));
  EXPECT_FALSE(Raised("Kicking"));
  Step(2);
  EXPECT_FALSE(Raised(Player::MeleeAttacking));
  input->Enable();
  Step(2);
  EXPECT_TRUE(Raised(Player::MeleeAttacking));
}

}  // namespace
}  // namespace SourcesTesting
