// The trigger listener on the real physics: contacts and the overlap on enable.
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "game/Common/GameEvents/TriggerListener.h"

namespace {
using namespace Common::GameEvents;

class TriggerListenerPhysicsTest : public ::testing::Test {
protected:
  // A 1 m trigger sphere at the origin with a listener for "Player" entries.
  TriggerListener* MakeListener(bool overlapOnEnable) {
    // Returned inactive, with zone pointing to it, so that each test chooses when the listener is
    // enabled relative to the player's arrival.
    auto* go = Engine::GameObject::Create("Zone");
    go->SetActive(false);
    auto* sphere = go->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(1.0f);
    sphere->SetIsTrigger(true);
    auto* listener = go->AddComponent<TriggerListener>();
    listener->tags = {"Player"};
    listener->triggerType = TriggerType::Enter;
    // The listener is told which collider to use; the sphere sits on the same object.
    listener->collider = sphere;
    listener->overlapOnEnable = overlapOnEnable;
    listener->response.respond.AddListener([this] { ++calls; });
    zone = go;
    return listener;
  }
  Engine::GameObject* MakePlayer(glm::vec3 at) {
    auto* go = Engine::GameObject::Create("Player");
    go->SetTag("Player");
    go->transform()->SetPosition(at);
    go->AddComponent<Engine::BoxCollider>();
    // Kinematic, so gravity and collisions do not move the player and it stays where the test puts
    // it.
    go->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    return go;
  }
  Engine::World world;
  Engine::GameObject* zone = nullptr;
  int calls = 0;
};

TEST_F(TriggerListenerPhysicsTest, APlayerWalkingInRaisesTheResponseOnce) {
  MakeListener(false);
  zone->SetActive(true);
  auto* player = MakePlayer({5, 0, 0});
  world.StepFrames(5);
  EXPECT_EQ(calls, 0);
  // The jump from 5 m to 0.5 m lands inside the 1 m sphere, and the contact is noticed in the
  // following frames.
  player->transform()->SetPosition({0.5f, 0, 0});
  world.StepFrames(5);
  EXPECT_EQ(calls, 1);
  player->transform()->SetPosition({5, 0, 0});  // an exit: not listened for
  world.StepFrames(5);
  EXPECT_EQ(calls, 1);
}

TEST_F(TriggerListenerPhysicsTest, OverlapOnEnableFindsWhoIsAlreadyInside) {
  MakeListener(true);
  MakePlayer({0.3f, 0, 0});
  // Has a collider but no tag, so an overlap that ignored tags could count it as well.
  auto* stranger = Engine::GameObject::Create("Crate");
  stranger->AddComponent<Engine::BoxCollider>();
  world.StepFrames(2);
  zone->SetActive(true);
  // No frame passes after the zone is switched on, so this one response must come from the overlap
  // made while enabling, not from a contact.
  EXPECT_EQ(calls, 1);
}

}  // namespace
