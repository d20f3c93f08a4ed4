// A pooled hit effect goes back to its pool by itself once it has played out.
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Gameplay/Fx/PooledParticleSystem.h"
#include "game/Infrastructure/Services/ObjectPool/ObjectPool.h"

namespace {

// The effect emits for 0.4 s and its particles live 0.3 s, so the last one is gone by about 0.7 s.
// The checks at 0.5 s and 0.9 s lie on either side of that moment.
constexpr float kFrame = 1.0f / 60.0f;

TEST(PooledParticleSystemTest, APlayedCopyReturnsToThePoolWhenItsParticlesAreGone) {
  Engine::World world;
  Engine::GameObject* effect = Engine::GameObject::Create("Spark");
  effect->SetActive(false);
  auto* particles = effect->AddComponent<Engine::ParticleSystem>();
  particles->duration = 0.4f;
  particles->startLifetime = 0.3f;
  particles->playOnAwake = false;
  effect->AddComponent<Gameplay::Fx::PooledParticleSystem>();

  Infrastructure::Services::ObjectPool::ObjectPool pool;
  // The pool holds a single copy under key 7, so a null from GetPooledObject(7) means that this
  // copy is still taken.
  pool.CreatePool(*effect, 1, 7);
  Engine::GameObject* copy = pool.GetPooledObject(7);
  ASSERT_NE(copy, nullptr);
  // Play has to be called by hand because playOnAwake is off. A copy that is switched on and left
  // unplayed is switched off again on its second frame, as the next test shows.
  copy->GetComponent<Engine::ParticleSystem>()->Play();
  copy->SetActive(true);
  EXPECT_EQ(pool.GetPooledObject(7), nullptr) << "taken while it plays";

  world.StepSeconds(0.5f, kFrame);  // emitting has stopped, the last particles still live
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(pool.GetPooledObject(7), nullptr);

  world.StepSeconds(0.4f, kFrame);
  EXPECT_FALSE(copy->activeSelf());
  // Getting the same pointer back proves that the copy is reused and not replaced by a new one.
  EXPECT_EQ(pool.GetPooledObject(7), copy) << "free again for the next hit";
}

TEST(PooledParticleSystemTest, ACopyThatWasNeverPlayedIsReturnedOnTheNextFrame) {
  Engine::World world;
  Engine::GameObject* effect = Engine::GameObject::Create("Spark");
  effect->SetActive(false);
  effect->AddComponent<Engine::ParticleSystem>()->playOnAwake = false;
  effect->AddComponent<Gameplay::Fx::PooledParticleSystem>();
  effect->SetActive(true);
  // The two frames are stepped separately because the first must leave the effect on and only the
  // second may switch it off.
  world.StepFrames(1, kFrame);
  EXPECT_TRUE(effect->activeSelf()) << "the frame it is switched on, its user may still play it";
  world.StepFrames(1, kFrame);
  EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
