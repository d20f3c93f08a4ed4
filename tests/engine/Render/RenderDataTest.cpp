/*
 * Checks the data that render components hand out, without drawing anything: a mesh renderer's
 * bounds, its private copy of a material, and the play state of a particle system. Each test
 * starts with its own World, and only the particle test steps time forward.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"

namespace {
using namespace Engine;

TEST(RenderDataTest, WorldBoundsFollowTheTransform) {
  World world;
  auto* go = GameObject::Create("Box");
  auto* renderer = go->AddComponent<MeshRenderer>();
  go->transform()->SetPosition({10, 0, 0});
  go->transform()->SetLocalScale({2, 1, 1});
  Bounds b = renderer->bounds();
  EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);
  // The unscaled half size is 0.5, so a scale of 2 gives 1.0.
  EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);
  go->transform()->SetEulerAngles({0, 90, 0});  // the long side now lies along z
  b = renderer->bounds();
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
  renderer->primitive = PrimitiveType::Plane;
  // The scale of 2 is still set, so 5 rather than 10 shows that local bounds leave the transform
  // out.
  EXPECT_NEAR(renderer->localBounds().extents.x, 5.0f, 1e-6f);
}

TEST(RenderDataTest, ARendererCopyOfAMaterialLeavesTheSharedOneAlone) {
  World world;
  Material shared;
  shared.SetColor({1, 0, 0, 1});
  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
  a->sharedMaterials = {&shared};
  b->sharedMaterials = {&shared};
  a->material()->SetFloat("_FlashAmount", 0.5f);
  a->material()->SetColor({0, 1, 0, 1});
  // Repeated calls must give the same copy, or the float and the color set above would land on
  // different materials.
  EXPECT_EQ(a->material(), a->material());
  EXPECT_EQ(shared.GetFloat("_FlashAmount"), 0.0f);
  EXPECT_EQ(shared.color(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(b->material()->color(), glm::vec4(1, 0, 0, 1));
}

TEST(RenderDataTest, AOneShotParticleSystemStopsAfterItsDuration) {
  World world;
  auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
  ps->duration = 0.5f;
  EXPECT_TRUE(ps->isPlaying());  // plays on awake
  world.StepSeconds(0.4f);
  EXPECT_TRUE(ps->isPlaying());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());  // its last particles still fly
  world.StepSeconds(1.1f);
  EXPECT_FALSE(ps->IsAlive());
  ps->loop = true;
  ps->Play();
  // Two seconds is four durations of 0.5, so only looping can keep it playing.
  world.StepSeconds(2.0f);
  EXPECT_TRUE(ps->isPlaying());
}

}  // namespace
