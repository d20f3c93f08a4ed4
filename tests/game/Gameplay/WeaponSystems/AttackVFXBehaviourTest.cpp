// The attack effect on an animator state: made once under the animator, played on every entry,
// stopped on leaving.
#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Gameplay/WeaponSystems/AttackVFXBehaviour.h"

namespace {

using Gameplay::WeaponSystems::AttackVFXBehaviour;

// Takes one animator through Idle, Attack, Idle and Attack again, following the particle instance
// that the state's behaviour makes from a template effect. A trigger enters Attack and the exit
// time leads back to Idle. The instance must appear on the first entry, stop on the way out and be
// the same object on the second entry.
TEST(AttackVFXBehaviourTest, PlaysOneKeptInstanceUnderTheAnimatorWhileTheStatePlays) {
  Engine::World world;
  auto* effect = Engine::GameObject::Create("Slash")->AddComponent<Engine::ParticleSystem>();
  effect->playOnAwake = false;
  // A looping effect does not end by itself, so finding the instance stopped later shows that
  // leaving the state stopped it.
  effect->loop = true;
  effect->Stop();

  Engine::AnimatorController controller;
  controller.AddParameter("Attack", Engine::AnimatorControllerParameterType::Trigger);
  auto& layer = controller.AddLayer();
  layer.AddState("Idle", 1.0f, true)
      .AddTransition("Attack")
      .AddCondition(Engine::AnimatorConditionMode::If, "Attack")
      .duration = 0.0f;
  auto& attack = layer.AddState("Attack", 0.5f, false);
  attack.AddBehaviour<AttackVFXBehaviour>().attackParticles = effect;
  auto& back = attack.AddTransition("Idle");
  back.hasExitTime = true;
  back.duration = 0.0f;

  auto* character = Engine::GameObject::Create("Raptor");
  // Held inactive until the controller is assigned, so the animator starts with its states in
  // place.
  character->SetActive(false);
  auto* animator = character->AddComponent<Engine::Animator>();
  animator->runtimeAnimatorController = &controller;
  character->SetActive(true);
  world.StepFrames(2);
  auto* behaviour = animator->GetBehaviour<AttackVFXBehaviour>();
  ASSERT_NE(behaviour, nullptr);
  EXPECT_EQ(behaviour->instance(), nullptr);  // nothing before the first attack

  animator->SetTrigger("Attack");
  world.StepFrames(2);
  Engine::ParticleSystem* instance = behaviour->instance();
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, effect);
  EXPECT_EQ(instance->transform()->parent(), character->transform());
  EXPECT_TRUE(instance->isPlaying());
  EXPECT_FALSE(effect->isPlaying());

  world.StepUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"); }, 120);
  EXPECT_FALSE(instance->isPlaying());

  animator->SetTrigger("Attack");
  world.StepFrames(2);
  EXPECT_EQ(behaviour->instance(), instance);
  EXPECT_TRUE(instance->isPlaying());
  // A single child after two attacks rules out a second copy left beside the first.
  EXPECT_EQ(character->transform()->children().size(), 1u);
  // The animator points to the controller, a local that is destroyed before the world, so the
  // character has to go first.
  Engine::DestroyImmediate(character);
}

}  // namespace
