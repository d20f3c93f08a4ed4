// Creatures on one navigation mesh (a 100 m x 100 m floor with 60 boxes), stepped headless on the
// real frame loop: shipped raptors, half of them hunting a player (fighting and biting), half
// patrolling three waypoints each, at 100, 200 and 400 creatures. Each iteration is one whole
// frame (their state machines, movement behaviours, eyes, strikes, bodies and the crowd update);
// the same world without creatures is the baseline the creatures' cost is read against.
// The crowd alone: the navigation step for 100 plain agents walking across the same floor.
// Goals: creatures' logic plus crowd <= 0.35 ms a frame at 100; the crowd alone <= 0.2 ms.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "bench/support/BenchMain.h"
#include "bench/support/CrowdRun.h"
#include "bench/support/RatioReporter.h"
#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshGeometrySource.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Navigation/NavigationService.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Reflection/Instantiate.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Enemies/AI/Waypoint.h"
#include "game/Gameplay/Enemies/NPC/Patrolling.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Searching/SearchTargetPlayer.h"

namespace {

namespace Layers = Common::ConstantsAndEnums::Layers;
constexpr float kSide = 100.0f;
constexpr float kFrame = 1.0f / 60.0f;

struct Field {
  Field() : db(std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content") {
    db.MakeCurrent();
    Engine::Log::SetLevel(Engine::LogLevel::Warning);
    Engine::Random::SeedGlobal(11);
    Engine::GameObject* ground = Engine::GameObject::Create("Ground");
    surface = ground->AddComponent<Engine::NavMeshSurface>();
    surface->collectObjects = Engine::CollectObjects::Children;
    Box(ground, {kSide * 0.5f, -0.1f, kSide * 0.5f}, {kSide, 0.2f, kSide});
    Engine::Random random(5);
    for (int b = 0; b < 60; ++b)
      Box(ground, {random.Range(5.0f, 95.0f), 1.0f, random.Range(5.0f, 95.0f)},
          {random.Range(1.0f, 3.0f), 2.0f, random.Range(1.0f, 3.0f)});
    surface->BuildNavMesh();
  }

  static void Box(Engine::GameObject* parent, glm::vec3 center, glm::vec3 size) {
    Engine::GameObject* box = Engine::GameObject::Create("Box");
    box->transform()->SetParent(parent->transform());
    box->transform()->SetPosition(center);
    box->AddComponent<Engine::NavMeshGeometrySource>()->size = size;
  }

  // A stand-in player the creatures hunt: listed, seen, bitten, never killed.
  void Player(glm::vec3 position) {
    Engine::GameObject* player = Engine::GameObject::Create("Player");
    player->SetTag("Player");
    player->SetLayer(Layers::Player.index);
    player->transform()->SetPosition(position);
    player->AddComponent<Engine::CapsuleCollider>()->SetCenter({0.0f, 0.9f, 0.0f});
    auto* health = player->AddComponent<Gameplay::Health::Health>();
    health->maxHealth.formula.Reset(
        db.Load<Common::BalanceScripts::BalanceFormula>("Data/Balance/Sandbox/PlayerHealth"));
    health->externalInvincibility = true;
    Engine::GameObject* marker = Engine::GameObject::Create("SearchTarget");
    marker->SetLayer(Layers::Searching.index);
    marker->transform()->SetParent(player->transform());
    marker->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    marker->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
    marker->AddComponent<Gameplay::Searching::SearchTargetPlayer>();
    ids.emplace_back(Common::ConstantsAndEnums::TargetType::Player, player->GetInstanceID(), player->transform());
    db.Load<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs>("Data/Variables/Levels/PlayersAlive")
        ->Add(ids.back());
  }

  void Raptor(glm::vec3 position, float yaw, std::vector<Gameplay::Enemies::AI::Waypoint*> patrol) {
    Engine::GameObject* prefab = db.Load<Engine::GameObject>("Prefabs/Enemies/RaptorForest");
    prefab->SetActive(false);
    Engine::GameObject* copy =
        Engine::Instantiate(*prefab, position, glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)), nullptr);
    prefab->SetActive(true);
    copy->GetComponent<Gameplay::Enemies::NPC::Patrolling>()->SetWaypoints(std::move(patrol));
    copy->SetActive(true);
  }

  Gameplay::Enemies::AI::Waypoint* Waypoint(glm::vec3 position) {
    Engine::GameObject* go = Engine::GameObject::Create("Waypoint");
    go->transform()->SetPosition(position);
    return go->AddComponent<Gameplay::Enemies::AI::Waypoint>();
  }

  // Hunters in rings of five around players in the west half; patrollers in the east half, far
  // beyond every creature's notice and aggro radius.
  void Populate(int creatures) {
    Engine::Random random(17);
    const int hunters = creatures / 2;
    for (int h = 0; h < hunters; ++h) {
      if (h % 5 == 0) Player({random.Range(8.0f, 30.0f), 0.0f, random.Range(8.0f, 92.0f)});
      const glm::vec3 player = ids.back().Transform()->position();
      const float angle = glm::radians(72.0f * static_cast<float>(h % 5));
      const glm::vec3 start = player + glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * 5.0f;
      Raptor(start, glm::degrees(angle) + 180.0f, {Waypoint(start)});
    }
    for (int p = hunters; p < creatures; ++p) {
      const glm::vec3 start(random.Range(62.0f, 95.0f), 0.0f, random.Range(5.0f, 95.0f));
      std::vector<Gameplay::Enemies::AI::Waypoint*> loop{
          Waypoint(start), Waypoint(start + glm::vec3(random.Range(-8.0f, 0.0f), 0.0f, 6.0f)),
          Waypoint(start + glm::vec3(random.Range(0.0f, 5.0f), 0.0f, -6.0f))};
      Raptor(start, random.Range(0.0f, 360.0f), loop);
    }
  }

  Engine::World world;
  Engine::AssetDatabase db;
  Engine::NavMeshSurface* surface = nullptr;
  std::vector<Common::DataStructures::RuntimeSets::TargetID> ids;
};

void Frames(benchmark::State& state, int creatures) {
  auto field = std::make_unique<Field>();
  field->Populate(creatures);
  field->world.StepSeconds(3.0f, kFrame);  // hunters engaged, patrollers on their way
  for (auto _ : state) field->world.Step(kFrame);
  state.counters["creatures"] = creatures;
}
void BM_EmptyFrame(benchmark::State& state) {
  Frames(state, 0);
}
void BM_Creatures100(benchmark::State& state) {
  Frames(state, 100);
}
void BM_Creatures200(benchmark::State& state) {
  Frames(state, 200);
}
void BM_Creatures400(benchmark::State& state) {
  Frames(state, 400);
}

// The navigation step alone for 100 agents walking across the floor; arrivals are sent on outside
// the timing.
void BM_Crowd100(benchmark::State& state) {
  Field field;
  BenchSupport::RunCrowd(state, field.world, 23, 100);
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Creatures100)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Creatures200)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Creatures400)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Crowd100)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  BenchSupport::RatioReporter reporter;
  return BenchSupport::Main(argc, argv, reporter, {.after = [&] {
                              reporter.PrintRatio("BM_Creatures200", "BM_Creatures100");
                              reporter.PrintRatio("BM_Creatures400", "BM_Creatures100");
                              reporter.PrintRatio("BM_Crowd100", "BM_Creatures100");
                            }});
}
