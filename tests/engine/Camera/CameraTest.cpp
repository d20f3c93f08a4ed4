/*
 * Checks the projection between world and screen, the choice and blending of virtual cameras, and
 * the shake from an impulse. Each test builds its own World, creates its objects in it and moves
 * time on by fixed steps, so durations can be counted in frames. A CameraBrain picks among the
 * VirtualCamera components and moves the object it sits on, which is why the tests read that
 * object's transform.
 */
#include <gtest/gtest.h>

#include "engine/Camera/Camera.h"
#include "engine/Camera/VirtualCamera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"

namespace {
using namespace Engine;

TEST(CameraTest, ScreenPointsAndRaysAgree) {
  World world;
  Camera::SetScreenSize(1920, 1080);
  auto* go = GameObject::Create("Main");
  go->SetTag("MainCamera");
  auto* camera = go->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 960.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 540.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  // Right of and above the view axis gives larger x and y, so screen y grows upwards from the
  // bottom edge.
  const glm::vec3 right = camera->WorldToScreenPoint({3, 2, 10});
  EXPECT_GT(right.x, 960.0f);
  EXPECT_GT(right.y, 540.0f);
  const Ray ray = camera->ScreenPointToRay({right.x, right.y});
  // The distance from the origin, sqrt(9 + 4 + 100) or about 10.63, leads back to the point if the
  // ray starts at the camera's position with a unit direction.
  const glm::vec3 p = ray.GetPoint(glm::length(glm::vec3(3, 2, 10)));
  EXPECT_NEAR(glm::distance(p, glm::vec3(3, 2, 10)), 0.0f, 1e-3f);
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.0f);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraTest, HighestPriorityGoesLiveAndTheBrainBlendsForItsDuration) {
  World world;
  auto* target = GameObject::Create("Target");
  auto* brainObject = GameObject::Create("Main");
  brainObject->AddComponent<Camera>();
  auto* brain = brainObject->AddComponent<CameraBrain>();
  brain->defaultBlend = 1.0f;
  auto make = [&](const char* name, int priority, glm::vec3 offset) {
    auto* v = GameObject::Create(name)->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->follow = target->transform();
    v->lookAt = target->transform();
    v->followOffset = offset;
    return v;
  };
  auto* usual = make("Usual", 10, {0, 5, -5});
  auto* close = make("Close", 5, {0, 2, -2});
  world.StepFrames(2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), usual);
  EXPECT_FALSE(brain->IsBlending());  // the first camera cuts in
  EXPECT_NEAR(glm::distance(brainObject->transform()->position(), glm::vec3(0, 5, -5)), 0.0f, 1e-4f);
  close->priority = 20;
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), close);
  int blendingFrames = 0;
  // A blend of 1 s at 60 steps per second takes about 60 passes; the cap of 200 stops a blend that
  // does not end from hanging the test.
  while (brain->IsBlending() && blendingFrames < 200) {
    ++blendingFrames;
    world.Step(1.0f / 60.0f);
  }
  EXPECT_NEAR(blendingFrames, 60, 2);
  EXPECT_NEAR(glm::distance(brainObject->transform()->position(), glm::vec3(0, 2, -2)), 0.0f, 1e-4f);
  // Looking at the target.
  const glm::vec3 toTarget = glm::normalize(-glm::vec3(0, 2, -2));
  EXPECT_NEAR(glm::dot(brainObject->transform()->forward(), toTarget), 1.0f, 1e-4f);
  // Disabling the live camera hands over to the next one.
  close->SetEnabled(false);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), usual);
}

TEST(CameraTest, AnImpulseShakesTheCameraAndDiesOut) {
  World world;
  auto* brainObject = GameObject::Create("Main");
  auto* brain = brainObject->AddComponent<CameraBrain>();
  GameObject::Create("V")->AddComponent<VirtualCamera>();
  auto* source = GameObject::Create("Boss")->AddComponent<ImpulseSource>();
  source->duration = 0.3f;
  world.StepFrames(2);
  const glm::vec3 rest = brainObject->transform()->position();
  source->GenerateImpulseWithForce(2.0f);
  float biggest = 0.0f;
  // Ten steps cover about 0.17 s of the 0.3 s impulse. The peak is kept because a single frame's
  // offset may be small.
  for (int i = 0; i < 10; ++i) {
    world.Step(1.0f / 60.0f);
    biggest = std::max(biggest, glm::length(brain->ShakeOffset()));
  }
  EXPECT_GT(biggest, 0.1f);
  world.StepSeconds(0.5f);
  EXPECT_NEAR(glm::distance(brainObject->transform()->position(), rest), 0.0f, 1e-5f);
}

}  // namespace
