/*
 * A test derived from PhysicsTest owns a World and a journal. The Make helpers place objects,
 * Record hangs a ContactRecorder on one of them, and stepping the world delivers the messages that
 * the recorder turns into journal lines, which a test reads directly or through Count.
 */
#pragma once
// Shared set-up for the physics scene tests: a running world, builders for common objects, and a
// behaviour that writes every contact message it receives to a journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"

namespace PhysicsTests {

// Writes "<receiver> <message> <other object>" lines; keeps the last collision's numbers.
class ContactRecorder : public Engine::Behaviour {
public:
  // Not owned. While it is null no lines are written, but the last collision's fields still
  // update.
  std::vector<std::string>* journal = nullptr;
  glm::vec3 lastNormal{0.0f};
  glm::vec3 lastRelativeVelocity{0.0f};
  std::string lastThisCollider;
  int lastContactCount = 0;
  std::function<void(Engine::Collider&)> onTriggerEnter;

  void OnTriggerEnter(Engine::Collider& other) override {
    Write("enter", other.gameObject()->name());
    // Runs after the journal line is written, so that line precedes whatever the callback causes.
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(Engine::Collider& other) override { Write("exit", other.gameObject()->name()); }
  void OnCollisionEnter(const Engine::Collision& c) override {
    Write("collision", c.gameObject->name());
    lastRelativeVelocity = c.relativeVelocity;
    lastContactCount = c.contactCount;
    // GetContact(0) needs at least one contact. With none, lastNormal and lastThisCollider keep
    // the values of an earlier collision, while the velocity and count above are already new.
    if (c.contactCount > 0) {
      lastNormal = c.GetContact(0).normal;
      lastThisCollider = c.GetContact(0).thisCollider->gameObject()->name();
    }
  }

private:
  void Write(const char* what, const std::string& other) {
    if (journal) journal->push_back(gameObject()->name() + " " + what + " " + other);
  }
};

class PhysicsTest : public ::testing::Test {
protected:
  void TearDown() override {
    // Both settings are static and would carry over into the next test of the same process,
    // whereas the world and journal are built anew for each test.
    Engine::Physics::ResetLayerCollisionMatrix();
    Engine::Physics::SetQueriesHitTriggers(true);
  }

  // One frame holding exactly one fixed step.
  void Frame() { world.Step(0.02f); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  [[nodiscard]] int Count(const std::string& line) const {
    // Matches whole lines only: "Ball enter Zone" is counted, "Ball enter" alone is not.
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
  }

  Engine::GameObject* Make(const std::string& name, glm::vec3 position, int layer = 0) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->SetLayer(layer);
    return go;
  }
  Engine::GameObject* MakeBox(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0) {
    Engine::GameObject* go = Make(name, position, layer);
    go->AddComponent<Engine::BoxCollider>()->SetSize(size);
    return go;
  }
  // A 40 m floor whose top face is y = 0.
  Engine::GameObject* MakeFloor(int layer = 0) {
    return MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}, layer);
  }
  Engine::GameObject* MakeBall(const std::string& name, glm::vec3 position, float radius = 0.5f, int layer = 0) {
    Engine::GameObject* go = Make(name, position, layer);
    go->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
    // With a default Rigidbody the ball is dynamic and falls once the world steps, unlike the
    // objects from Make and MakeBox.
    go->AddComponent<Engine::Rigidbody>();
    return go;
  }
  ContactRecorder* Record(Engine::GameObject* go) {
    auto* r = go->AddComponent<ContactRecorder>();
    r->journal = &journal;
    return r;
  }

  Engine::World world;
  std::vector<std::string> journal;
};

}  // namespace PhysicsTests
