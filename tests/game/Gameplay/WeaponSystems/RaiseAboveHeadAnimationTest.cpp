// The tool celebration: who owns the animator, and the camera accent's order and timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "game/Gameplay/Vision/VisualInputToAnimationPlayer.h"
#include "game/Gameplay/WeaponSystems/RaiseAboveHeadAnimation.h"
#include "game/Gameplay/WeaponSystems/WeaponPickaxeSwitcher.h"

namespace {

using Gameplay::WeaponSystems::RaiseAboveHeadAnimation;

// Plays a celebration on one player object and records its four camera and end events, in firing
// order, as strings in a shared list. Each test first calls Build with the type that Roar should
// have, sets the enemy flag if it needs one, starts a raise and then moves the clock with Seconds.
// The assertions compare the recorded order with the state of the animator and of the busy flag at
// chosen moments between the two blends.
class RaiseAboveHeadTest : public ::testing::Test {
protected:
  void Build(Engine::AnimatorControllerParameterType roarType) {
    controller.AddParameter("Roar", roarType);
    auto& layer = controller.AddLayer();
    layer.AddState("Idle", 1.0f, true);
    player = Engine::GameObject::Create("Player");
    // Kept inactive until the references and listeners are set, so that the components come to
    // life fully wired.
    player->SetActive(false);
    animator = player->AddComponent<Engine::Animator>();
    animator->runtimeAnimatorController = &controller;
    eyes = player->AddComponent<Gameplay::Vision::VisualInputToAnimationPlayer>();
    eyes->SetEnabled(false);  // no cones: only its flags matter here
    raise = player->AddComponent<RaiseAboveHeadAnimation>();
    raise->animator = animator;
    raise->visualInput = eyes;
    raise->weaponPickaxeSwitcher = player->AddComponent<Gameplay::WeaponSystems::WeaponPickaxeSwitcher>();
    raise->cameraBlendDuration = 0.5f;
    raise->enableCloseCamera.AddListener([this] { order.push_back("close"); });
    raise->enableUsualCamera.AddListener([this] { order.push_back("usual"); });
    raise->endWeaponRaise.AddListener([this] { order.push_back("endWeapon"); });
    raise->endPickaxeRaise.AddListener([this] { order.push_back("endPickaxe"); });
    player->SetActive(true);
    world.Step(0.02f);
  }
  // Turns seconds into whole frames of 0.02 s. The added 0.5 rounds to the nearest frame, so a
  // quotient that lands just under a whole number does not lose a frame: 0.46 s gives 23 frames
  // and 0.1 s gives 5.
  void Seconds(float s) { world.StepFrames(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }

  Engine::World world;
  Engine::AnimatorController controller;
  Engine::GameObject* player = nullptr;
  Engine::Animator* animator = nullptr;
  Gameplay::Vision::VisualInputToAnimationPlayer* eyes = nullptr;
  RaiseAboveHeadAnimation* raise = nullptr;
  std::vector<std::string> order;
};

TEST_F(RaiseAboveHeadTest, AWeaponRaiseOwnsTheAnimatorThroughBothCameraBlends) {
  Build(Engine::AnimatorControllerParameterType::Trigger);
  raise->RaiseWeaponAboveHead();
  EXPECT_TRUE(eyes->animatorBusy);
  EXPECT_TRUE(animator->GetBool("Roar")) << "the trigger is set";
  EXPECT_EQ(order, std::vector<std::string>{"close"});
  // Each blend lasts 0.5 s. At 0.46 s the first is still running, at 0.56 s it is over, and at
  // 1.06 s the second is over too.
  Seconds(0.46f);
  EXPECT_EQ(order, std::vector<std::string>{"close"});
  Seconds(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"close", "usual"}));
  EXPECT_TRUE(eyes->animatorBusy);
  Seconds(0.5f);
  EXPECT_EQ(order, (std::vector<std::string>{"close", "usual", "endWeapon"}));
  EXPECT_FALSE(eyes->animatorBusy);
}

TEST_F(RaiseAboveHeadTest, WithAnEnemyAheadTheWeaponRaiseLeavesTheAnimatorFree) {
  Build(Engine::AnimatorControllerParameterType::Trigger);
  eyes->enemyAhead = true;
  raise->RaiseWeaponAboveHead();
  EXPECT_FALSE(eyes->animatorBusy);
  EXPECT_FALSE(animator->GetBool("Roar"));
  // Long enough for both blends of 0.5 s in one go, so only the order is checked here and not the
  // moments.
  Seconds(1.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"close", "usual", "endWeapon"})) << "the camera accent still plays";
}

TEST_F(RaiseAboveHeadTest, APickaxeRaiseSetsRoarUntilTheFirstBlendEnds) {
  Build(Engine::AnimatorControllerParameterType::Bool);
  // The same flag that keeps a weapon raise away from the animator, set here to show that it does
  // not hold back the pickaxe raise.
  eyes->enemyAhead = true;
  raise->RaisePickaxeAboveHead();
  EXPECT_TRUE(animator->GetBool("Roar")) << "whether or not an enemy is ahead";
  EXPECT_FALSE(eyes->animatorBusy);
  Seconds(0.56f);
  // At 0.56 s the first blend is just over, so the bool has been cleared while the second blend is
  // still to finish.
  EXPECT_FALSE(animator->GetBool("Roar"));
  Seconds(0.5f);
  EXPECT_EQ(order, (std::vector<std::string>{"close", "usual", "endPickaxe"}));
}

}  // namespace
