// Navigation costs on a 100 m x 100 m floor of 100 tiles (10 m each) with 200 boxes on it:
// - a full navigation mesh build (collection included), on the machine's cores and, as the
//   baseline of the same run, on one thread; with the boxes as level geometry and as carving
//   obstacles;
// - rebuilding the tiles one carving obstacle touches (switching it off and on);
// - one navigation step with 100 agents walking to far destinations (crowd update, braking and
//   transform writes), against the same crowd without local avoidance.
// Goals: build <= 50 ms, step <= 0.2 ms.
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <unistd.h>
#include "bench/support/BenchMain.h"
#include "bench/support/CrowdRun.h"
#include "bench/support/RatioReporter.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshGeometrySource.h"
#include "engine/Navigation/NavMeshObstacle.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Navigation/NavigationService.h"

namespace {

constexpr int kTilesPerSide = 10;
constexpr float kTile = 10.0f;
constexpr int kBoxes = 200;
constexpr int kAgents = 100;
constexpr float kFrame = 1.0f / 60.0f;

// A level: the floor tiles and 200 boxes of 1-3 m, turned at random, seeded so every run is alike.
struct Level {
  explicit Level(bool boxesAsObstacles) {
    surface = Engine::GameObject::Create("NavMeshSurface")->AddComponent<Engine::NavMeshSurface>();
    for (int j = 0; j < kTilesPerSide; ++j)
      for (int i = 0; i < kTilesPerSide; ++i) {
        Engine::GameObject* tile = Engine::GameObject::Create("Tile");
        tile->transform()->SetPosition(
            {(static_cast<float>(i) + 0.5f) * kTile, -0.1f, (static_cast<float>(j) + 0.5f) * kTile});
        tile->AddComponent<Engine::NavMeshGeometrySource>()->size = {kTile, 0.2f, kTile};
      }
    Engine::Random random(1234);
    for (int b = 0; b < kBoxes; ++b) {
      const glm::vec3 size(random.Range(1.0f, 3.0f), random.Range(1.0f, 3.0f), random.Range(1.0f, 3.0f));
      Engine::GameObject* box = Engine::GameObject::Create("Box");
      box->transform()->SetPosition({random.Range(2.0f, 98.0f), size.y * 0.5f, random.Range(2.0f, 98.0f)});
      box->transform()->SetEulerAngles({0.0f, random.Range(0.0f, 90.0f), 0.0f});
      if (boxesAsObstacles) {
        auto* obstacle = box->AddComponent<Engine::NavMeshObstacle>();
        obstacle->size = size;
        obstacle->carving = true;
        obstacles.push_back(obstacle);
      } else {
        box->AddComponent<Engine::NavMeshGeometrySource>()->size = size;
      }
    }
  }
  Engine::World world;  // first member: made before the objects, destroyed after
  Engine::NavMeshSurface* surface = nullptr;
  std::vector<Engine::NavMeshObstacle*> obstacles;
};

void Build(benchmark::State& state, bool boxesAsObstacles, int threads) {
  Level level(boxesAsObstacles);
  level.surface->settings.buildThreads = threads;
  for (auto _ : state) {
    if (!level.surface->BuildNavMesh()) state.SkipWithError("build failed");
  }
  const Engine::NavMeshBuildReport& r = level.surface->lastBuild();
  state.counters["tiles"] = r.tileCount;
  state.counters["polys"] = r.polyCount;
  state.counters["threads"] = r.threads;
}
void BM_BuildBoxes(benchmark::State& state) {
  Build(state, false, 0);
}
void BM_BuildBoxesOneThread(benchmark::State& state) {
  Build(state, false, 1);
}
void BM_BuildCarvingObstacles(benchmark::State& state) {
  Build(state, true, 0);
}
BENCHMARK(BM_BuildBoxes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildBoxesOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildCarvingObstacles)->Unit(benchmark::kMillisecond)->UseRealTime();

// One obstacle switched off and on again: two navigation steps, each rebuilding its tiles.
void BM_CarveToggle(benchmark::State& state) {
  Level level(true);
  level.surface->BuildNavMesh();
  auto* service = Engine::NavigationService::Find(&level.world);
  Engine::NavMeshObstacle* obstacle = level.obstacles.front();
  const int before = service->carvedTileRebuilds();
  for (auto _ : state) {
    obstacle->SetEnabled(false);
    service->Update(kFrame);
    obstacle->SetEnabled(true);
    service->Update(kFrame);
  }
  state.counters["tiles_per_toggle"] =
      static_cast<double>(service->carvedTileRebuilds() - before) / static_cast<double>(2 * state.iterations());
}
BENCHMARK(BM_CarveToggle)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100 agents crossing the level; any that arrive are sent on (outside the timing).
// `avoidance` empty: the agents' default quality.
void Crowd(benchmark::State& state, std::optional<Engine::ObstacleAvoidanceType> avoidance) {
  Level level(false);
  level.surface->BuildNavMesh();
  state.counters["agents"] = static_cast<double>(BenchSupport::RunCrowd(state, level.world, 99, kAgents, avoidance));
}
void BM_CrowdStep(benchmark::State& state) {
  Crowd(state, std::nullopt);
}
void BM_CrowdStepLowAvoidance(benchmark::State& state) {
  Crowd(state, Engine::ObstacleAvoidanceType::Low);
}
void BM_CrowdStepHighAvoidance(benchmark::State& state) {
  Crowd(state, Engine::ObstacleAvoidanceType::High);
}
void BM_CrowdStepNoAvoidance(benchmark::State& state) {
  Crowd(state, Engine::ObstacleAvoidanceType::None);
}
BENCHMARK(BM_CrowdStep)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CrowdStepLowAvoidance)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CrowdStepHighAvoidance)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CrowdStepNoAvoidance)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  BenchSupport::RatioReporter reporter;
  return BenchSupport::Main(argc, argv, reporter,
                            {
                                .after =
                                    [&] {
                                      reporter.PrintRatio("BM_BuildBoxes", "BM_BuildBoxesOneThread");
                                      reporter.PrintRatio("BM_BuildCarvingObstacles", "BM_BuildBoxes");
                                      reporter.PrintRatio("BM_CrowdStep", "BM_CrowdStepNoAvoidance");
                                    },
                            });
}
