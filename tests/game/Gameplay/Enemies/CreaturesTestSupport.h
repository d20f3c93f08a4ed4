#pragma once
// Creatures from the shipped templates on a real navigation mesh: a 40 × 40 m floor with a pillar
// in the middle, a stand-in player (tagged "Player", listed among the level's players, seen by
// creature eyes, hit on the Player layer) and helpers to place creatures with waypoints.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshGeometrySource.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Reflection/Instantiate.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Enemies/AI/Waypoint.h"
#include "game/Gameplay/Enemies/NPC/Patrolling.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Searching/SearchTargetPlayer.h"

namespace CreaturesTesting {

using Common::DataStructures::RuntimeSets::RuntimeListTargetIDs;
using Common::DataStructures::RuntimeSets::TargetID;
using Gameplay::Health::Health;
namespace Layers = Common::ConstantsAndEnums::Layers;

inline constexpr float kStep = 0.02f;
inline constexpr float kFloor = 40.0f;                       // metres a side, centred on the origin
inline constexpr glm::vec3 kPillarCenter{0.0f, 1.5f, 0.0f};  // a 2 × 3 × 2 block nobody may stand in
inline constexpr glm::vec3 kPillarSize{2.0f, 3.0f, 2.0f};

class CreaturesFixture : public ::testing::Test {
protected:
  CreaturesFixture() : db(std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content") {
    db.MakeCurrent();
    Engine::Random::SeedGlobal(7);
    players = db.Load<RuntimeListTargetIDs>("Data/Variables/Levels/PlayersAlive");
    enemies = db.Load<RuntimeListTargetIDs>("Data/Variables/Levels/LevelEnemiesRemaining");
    sources = db.Load<RuntimeListTargetIDs>("Data/Variables/Levels/LevelResourceSourcesRemaining");

    Engine::GameObject* ground = Engine::GameObject::Create("Ground");
    surface = ground->AddComponent<Engine::NavMeshSurface>();
    surface->collectObjects = Engine::CollectObjects::Children;
    AddBox(ground, "Floor", {0.0f, -0.1f, 0.0f}, {kFloor, 0.2f, kFloor});
    AddBox(ground, "Pillar", kPillarCenter, kPillarSize);
  }

  void BuildNavMesh() { ASSERT_TRUE(surface->BuildNavMesh()); }

  static void AddBox(Engine::GameObject* parent, const std::string& name, glm::vec3 center, glm::vec3 size) {
    Engine::GameObject* box = Engine::GameObject::Create(name);
    box->transform()->SetParent(parent->transform());
    box->transform()->SetPosition(center);
    box->AddComponent<Engine::NavMeshGeometrySource>()->size = size;
  }

  // The stand-in player: tagged and listed like the real one, with a body on the Player layer and a
  // search marker the creatures' eyes see.
  Health* MakePlayer(glm::vec3 position) {
    Engine::GameObject* player = Engine::GameObject::Create("Player");
    player->SetTag("Player");
    player->SetLayer(Layers::Player.index);
    player->transform()->SetPosition(position);
    auto* body = player->AddComponent<Engine::CapsuleCollider>();
    body->SetCenter({0.0f, 0.9f, 0.0f});
    playerHealth = player->AddComponent<Health>();
    playerHealth->maxHealth.formula.Reset(
        db.Load<Common::BalanceScripts::BalanceFormula>("Data/Balance/Sandbox/PlayerHealth"));
    Engine::GameObject* marker = Engine::GameObject::Create("SearchTarget");
    marker->SetLayer(Layers::Searching.index);
    marker->transform()->SetParent(player->transform());
    marker->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    marker->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
    marker->GetComponent<Engine::SphereCollider>()->SetIsTrigger(true);
    marker->AddComponent<Gameplay::Searching::SearchTargetPlayer>();
    playerID = TargetID(Common::ConstantsAndEnums::TargetType::Player, player->GetInstanceID(), player->transform());
    players->Add(playerID);
    return playerHealth;
  }

  void MovePlayer(glm::vec3 position) { playerHealth->transform()->SetPosition(position); }

  Engine::GameObject* MakeWaypoint(glm::vec3 position) {
    Engine::GameObject* waypoint = Engine::GameObject::Create("Waypoint");
    waypoint->transform()->SetPosition(position);
    waypoints.push_back(waypoint->AddComponent<Gameplay::Enemies::AI::Waypoint>());
    return waypoint;
  }

  // A copy of a shipped template, built inactive so that its patrol gets its waypoints before it
  // wakes, as the factory does.
  Engine::GameObject* Spawn(const std::string& templatePath, glm::vec3 position, float yawDegrees,
                            const std::vector<Gameplay::Enemies::AI::Waypoint*>& patrol = {}) {
    Engine::GameObject* prefab = db.Load<Engine::GameObject>(templatePath);
    EXPECT_NE(prefab, nullptr) << templatePath;
    if (!prefab) return nullptr;
    prefab->SetActive(false);
    Engine::GameObject* copy = Engine::Instantiate(
        *prefab, position, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)), nullptr);
    prefab->SetActive(true);
    if (auto* patrolling = copy->GetComponent<Gameplay::Enemies::NPC::Patrolling>()) patrolling->SetWaypoints(patrol);
    copy->SetActive(true);
    return copy;
  }

  void Step(int frames = 1) { world.StepFrames(frames, kStep); }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }
  // Steps until `done` holds, at most `seconds`; whether it held.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  static float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

  Engine::World world;
  Engine::AssetDatabase db;
  Engine::NavMeshSurface* surface = nullptr;
  RuntimeListTargetIDs* players = nullptr;
  RuntimeListTargetIDs* enemies = nullptr;
  RuntimeListTargetIDs* sources = nullptr;
  Health* playerHealth = nullptr;
  TargetID playerID;
  std::vector<Gameplay::Enemies::AI::Waypoint*> waypoints;
};

}  // namespace CreaturesTesting
