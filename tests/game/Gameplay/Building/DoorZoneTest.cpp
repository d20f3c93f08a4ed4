// A building's door zone on real physics: walking in opens the counter once, standing there opens
// nothing more, walking out closes it once, and switching the zone off with the player inside
// closes it too; a counter's canvas follows its switch.
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/UI/Canvas.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Gameplay/Building/Building.h"
#include "game/Gameplay/Shop/CanvasController.h"

namespace {

using Common::ConstantsAndEnums::LayerController::Layers;
using Common::DataStructures::NumberVariables::FloatReference;
using Common::DataStructures::NumberVariables::UseChoice;

// The door's enter and exit events are wired to the counter's Enable and Disable, so the test
// moves the player by setting its position, steps physics and then reads the show and hide counts,
// the canvas switch and IsInside together.
TEST(DoorZoneTest, EnteringAndLeavingOpenAndCloseTheCounterOnceEach) {
  Engine::World world;
  auto* canvasObject = Engine::GameObject::Create("Canvas");
  auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
  auto* controller = canvasObject->AddComponent<Gameplay::Shop::CanvasController>();
  controller->canvas = Engine::Ref<Engine::Canvas>(canvas);
  int shown = 0, hidden = 0;
  auto onShow = controller->OnShow.Subscribe([&] { ++shown; });
  auto onHide = controller->OnHide.Subscribe([&] { ++hidden; });

  auto* door = Engine::GameObject::Create("Door")->AddComponent<Gameplay::Building::Building>();
  door->transform()->SetPosition({0.0f, 1.5f, 4.0f});
  door->hitboxXSize = FloatReference(UseChoice::Constant, 4.0f);
  door->hitboxYSize = FloatReference(UseChoice::Constant, 3.0f);
  door->hitboxZSize = FloatReference(UseChoice::Constant, 4.0f);
  // Only this layer is listed, so the crate, which is never put on it, must not open the counter.
  door->playerLayer = {Layers::Player};
  door->enterBuilding.AddListener([&] { controller->Enable(); });
  door->exitBuilding.AddListener([&] { controller->Disable(); });

  // A player and, beside it in the box, something that is not one.
  auto* player = Engine::GameObject::Create("Player");
  player->SetLayer(Common::ConstantsAndEnums::Layers::Player.index);
  // Kinematic, so gravity does not pull the player away from the positions set below.
  player->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
  player->AddComponent<Engine::CapsuleCollider>();
  player->transform()->SetPosition({0.0f, 1.0f, -6.0f});
  auto* crate = Engine::GameObject::Create("Crate");
  crate->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
  crate->AddComponent<Engine::CapsuleCollider>();
  crate->transform()->SetPosition({1.0f, 1.0f, 4.0f});

  // The crate is already in the box during these frames; if it counted as a visitor, shown would
  // be 1 here.
  world.StepFrames(5);
  EXPECT_FALSE(canvas->enabled()) << "a counter starts closed";
  EXPECT_EQ(shown, 0);
  // Hides raised during startup are not asserted, so later checks count from this baseline: a
  // start of 1 would expect 2, then 3.
  const int hiddenAtStart = hidden;

  player->transform()->SetPosition({-1.0f, 1.0f, 3.0f});
  // Ten frames cover the entry and some standing still, so an event repeated each frame would push
  // shown past 1.
  world.StepFrames(10);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_TRUE(door->IsInside());

  // The crate stays behind, so the zone must close although a body is still in it.
  player->transform()->SetPosition({0.0f, 1.0f, -6.0f});
  world.StepFrames(10);
  EXPECT_EQ(hidden, hiddenAtStart + 1);
  EXPECT_FALSE(canvas->enabled());

  // A second visit must open the counter again: once means once per visit.
  player->transform()->SetPosition({0.0f, 1.0f, 4.5f});
  world.StepFrames(10);
  EXPECT_EQ(shown, 2);
  // No frame is stepped before the checks, so the exit must be raised within SetEnabled itself.
  door->SetEnabled(false);
  EXPECT_EQ(hidden, hiddenAtStart + 2);
  EXPECT_FALSE(door->IsInside());
  EXPECT_FALSE(canvas->enabled());
}

}  // namespace
