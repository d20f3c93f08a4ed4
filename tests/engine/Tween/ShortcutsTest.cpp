/*
 * Runs shortcut tweens inside a real World, so object, clock and tween updates happen through
 * ordinary frames rather than a hand-driven manager. The World is created first in each test,
 * before the objects and tweens that depend on it.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Tween/Shortcuts.h"
#include "engine/Tween/Tween.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/TweenShortcuts.h"

namespace {
using namespace Engine;

TEST(TweenShortcutsTest, MovesAndFadesOnTheFrameLoopAndDieWithTheirTarget) {
  World world;
  auto* go = GameObject::Create("Mover");
  auto* group = go->AddComponent<CanvasGroup>();
  Tween move = Tweens::Move(*go->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Tweens::Fade(*group, 0.0f, 0.5f).SetEase(Ease::Linear);
  world.StepSeconds(0.5f, 0.05f);
  // Half of the linear 1 s move to 10 is 5; the 0.6 tolerance allows one 0.05 s frame, worth 0.5
  // units.
  EXPECT_NEAR(go->transform()->position().x, 5.0f, 0.6f);
  EXPECT_NEAR(group->alpha, 0.0f, 1e-5f);
  world.time().timeScale = 0.0f;  // scaled tweens stand still
  const float x = go->transform()->position().x;
  world.StepSeconds(0.5f, 0.05f);
  EXPECT_EQ(go->transform()->position().x, x);
  world.time().timeScale = 1.0f;
  Destroy(go);
  // Two frames pass, so the result does not hang on whether tweens update before or after
  // destruction within a frame.
  world.Step(0.05f);
  world.Step(0.05f);
  EXPECT_FALSE(move.IsActive());
}

TEST(TweenShortcutsTest, PunchScaleSettlesBackOnTheStart) {
  World world;
  auto* go = GameObject::Create("Pop");
  Tween punch = Tweens::PunchScale(*go->transform(), glm::vec3(0.5f), 0.3f);
  float biggest = 1.0f;
  // 30 frames of 0.02 s make 0.6 s, twice the tween's length, so it has ended before the exact
  // comparison with 1.
  for (int i = 0; i < 30; ++i) {
    world.Step(0.02f);
    biggest = std::max(biggest, go->transform()->localScale().x);
  }
  EXPECT_GT(biggest, 1.2f);
  EXPECT_EQ(go->transform()->localScale(), glm::vec3(1.0f));
  EXPECT_FALSE(punch.IsActive());
}

}  // namespace
