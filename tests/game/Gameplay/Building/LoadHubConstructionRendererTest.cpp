// A site's construction renderers come on at once or after their delay, and only turning them on
// tells the listeners.
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/MeshRenderer.h"
#include "game/Gameplay/Building/LoadHubConstructionRenderer.h"

namespace {

using Common::DataStructures::NumberVariables::FloatReference;
using Gameplay::Building::LoadHubConstructionRenderer;

// Checks the immediate switch and the delayed one on two renderers that share a single loader,
// counting how often its event fires. The count runs through the whole test, so each check depends
// on the calls before it. Time passes only through the 1/60 s steps, which makes the 0.5 s delay
// countable in frames.
TEST(LoadHubConstructionRendererTest, RenderersSwitchTogetherAndTheDelayedFormWaitsItsSeconds) {
  Engine::World world;
  auto* site = Engine::GameObject::Create("Site");
  auto* scaffold = Engine::GameObject::Create("Scaffold")->AddComponent<Engine::MeshRenderer>();
  auto* ground = Engine::GameObject::Create("Ground")->AddComponent<Engine::MeshRenderer>();
  auto* loader = site->AddComponent<LoadHubConstructionRenderer>();
  loader->constructionRenderers = {scaffold, ground};
  loader->rendererActivationDelay = FloatReference::Constant(0.5f);
  int activated = 0;
  loader->constructionRendererActivated.AddListener([&] { ++activated; });
  world.Step(1.0f / 60.0f);

  loader->ToggleConstructionRenderer(false);
  EXPECT_FALSE(scaffold->enabled());
  EXPECT_FALSE(ground->enabled());
  EXPECT_EQ(activated, 0) << "turning them off tells nobody";

  loader->ActivateConstructionRendererDelayed();
  // The two loops stop 0.1 s before and 0.1 s after the delay, so a frame of rounding cannot
  // change the result.
  for (int frame = 0; frame < 24; ++frame) world.Step(1.0f / 60.0f);  // 0.4 s
  EXPECT_FALSE(scaffold->enabled()) << "still within the delay";
  EXPECT_EQ(activated, 0);
  for (int frame = 0; frame < 12; ++frame) world.Step(1.0f / 60.0f);  // 0.6 s
  EXPECT_TRUE(scaffold->enabled());
  EXPECT_TRUE(ground->enabled());
  EXPECT_EQ(activated, 1);

  // Both renderers are already on here, yet the event fires again: it follows the call, not a
  // change of state.
  loader->ToggleConstructionRenderer(true);
  EXPECT_EQ(activated, 2) << "every turning on tells the listeners";
}

}  // namespace
