// The generated forest on the shipped content, headless:
// - Generate: one iteration is one load's generation of the forest (floor, border, navigation
//   mesh, grid, props, enemies), timed alone; the previous layout's tear-down is not in it. Args:
//   navigation build threads (1, or 0 = the engine's choice) and the floor's area as a multiple of
//   the shipped 8 x 8 tiles (1: 8 x 8, 2: 8 x 16, 4: 16 x 16; the grid and props stay the same).
//   Goal: <= 30 ms at 1x with the parallel build.
// - ForestFrame: a new save's forest at level 0, the player holding the first axe and pickaxe with
//   automatic gathering on, among the generated creatures; one iteration is one frame (1/60 s),
//   3600 frames (a minute of play). Goal: median <= 0.25 ms per frame.
// Printed at the end: the medians and the ratios of the same run (2x / 1x, 4x / 1x, single / parallel).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/BenchMain.h"
#include "bench/support/RatioReporter.h"
#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "engine/Store/PrefsStore.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Levels/Generation/LevelGenerator.h"
#include "game/Gameplay/Levels/Generation/LevelGeneratorData.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Infrastructure/AssetManagement/AssetProvider.h"
#include "game/Infrastructure/Factory/AssetReferences.h"
#include "game/Infrastructure/Factory/GameFactory.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"
#include "game/Infrastructure/Session/GameSession.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 3600;
constexpr float kFrame = 1.0f / 60.0f;

std::map<std::pair<long, long>, double> g_generateMedianMs;  // (threads, area) -> ms
double g_frameMedianMs = -1.0;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1.0 : values[values.size() / 2];
}

void BM_Generate(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  const int area = static_cast<int>(state.range(1));
  Engine::World world;
  Engine::AssetDatabase db(std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content");
  db.MakeCurrent();
  Engine::MemoryPrefsStore store;
  Engine::Prefs::SetStore(&store);
  Engine::Random::SeedGlobal(1);
  Infrastructure::PlayerProgress::SaveLoadService saves;
  Infrastructure::Factory::GameFactory factory(std::make_shared<Infrastructure::AssetManagement::AssetProvider>(),
                                               nullptr);
  auto* catalogue = Infrastructure::Factory::AssetReferences::Instance();
  auto* data = catalogue ? catalogue->levelGenerationDataForest01.Get() : nullptr;
  if (!data || !catalogue->navMeshSurface) {
    state.SkipWithError("no forest generator data or navigation surface in the catalogue");
    return;
  }
  catalogue->navMeshSurface->settings.buildThreads = threads;
  data->widthInTiles.constantValue = area >= 4 ? 16 : 8;
  data->lengthInTiles.constantValue = area >= 2 ? 16 : 8;
  Gameplay::Levels::Generation::LevelGenerator generator(factory, saves);
  Engine::Log::SetLevel(Engine::LogLevel::Warning);

  std::vector<double> times;
  Engine::GameObject* spawn = nullptr;
  for (auto _ : state) {
    Engine::GameObject* root = Engine::GameObject::Create("Level Root");
    spawn = Engine::GameObject::Create("Start");
    spawn->transform()->SetParent(root->transform());
    spawn->transform()->SetPosition(glm::vec3(0.0f, 0.05f, -27.0f));
    const auto start = Clock::now();
    generator.Initialize(data, spawn->transform(), root->transform(), nullptr);
    generator.GenerateLevel();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds);
    if (!generator.Generated()) state.SkipWithError("the forest did not generate");
    Engine::DestroyImmediate(root);
    world.Step(0.0f);
  }
  g_generateMedianMs[{threads, area}] = Median(times) * 1e3;
  state.counters["median_ms"] = Median(times) * 1e3;
  Engine::Prefs::SetStore(nullptr);
}
BENCHMARK(BM_Generate)
    ->ArgsProduct({{1, 0}, {1, 2, 4}})
    ->ArgNames({"threads", "area"})
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ForestFrame(benchmark::State& state) {
  Infrastructure::SessionOptions options;
  options.contentRoot = std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content";
  options.firstLevelOverride = "Data/Levels/ForestData";
  options.autoGather = true;
  Infrastructure::GameSession session(options);
  session.store().SetInt("PlayerSavedWeapon", 0);
  session.store().SetInt("PlayerSavedPickaxe", 0);
  session.Start();
  Engine::World& world = session.world();
  if (!world.StepUntil([&] { return session.CurrentStateName() == "GameLoopState"; }, 600)) {
    state.SkipWithError(("the forest did not load: " + session.Summary()).c_str());
    return;
  }
  auto* sources = session.assets().Load<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs>(
      "Data/Variables/Levels/LevelResourceSourcesRemaining");
  auto* enemies = session.assets().Load<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs>(
      "Data/Variables/Levels/LevelEnemiesRemaining");
  const int sourcesBefore = sources ? sources->Count() : 0;
  state.counters["sources"] = sourcesBefore;
  state.counters["enemies"] = enemies ? enemies->Count() : 0;
  std::vector<double> frames;
  frames.reserve(kFrames);
  for (auto _ : state) {
    const auto start = Clock::now();
    world.Step(kFrame);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
  }
  g_frameMedianMs = Median(frames) * 1e3;
  state.counters["frame_p50_ms"] = g_frameMedianMs;
  std::sort(frames.begin(), frames.end());
  state.counters["frame_p99_ms"] = frames[frames.size() * 99 / 100] * 1e3;
  // Shows the forest was really played while measured.
  state.counters["sources_broken"] = sources ? sourcesBefore - sources->Count() : 0;
}
BENCHMARK(BM_ForestFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

void PrintSummary() {
  auto ms = [](long threads, long area) {
    auto it = g_generateMedianMs.find({threads, area});
    return it == g_generateMedianMs.end() ? -1.0 : it->second;
  };
  for (const auto& [key, value] : g_generateMedianMs)
    std::printf("generate threads=%ld area=%ldx: median %.2f ms\n", key.first, key.second, value);
  for (long threads : {0L, 1L}) {
    if (ms(threads, 1) > 0 && ms(threads, 2) > 0)
      std::printf("generate threads=%ld 2x / 1x = %.3f\n", threads, ms(threads, 2) / ms(threads, 1));
    if (ms(threads, 1) > 0 && ms(threads, 4) > 0)
      std::printf("generate threads=%ld 4x / 1x = %.3f\n", threads, ms(threads, 4) / ms(threads, 1));
  }
  if (ms(0, 1) > 0 && ms(1, 1) > 0) std::printf("generate 1x single / parallel = %.3f\n", ms(1, 1) / ms(0, 1));
  if (ms(0, 1) > 0)
    std::printf("goal generation <= 30 ms at 1x: %s (%.2f ms)\n", ms(0, 1) <= 30.0 ? "met" : "missed", ms(0, 1));
  if (g_frameMedianMs > 0)
    std::printf("goal forest frame median <= 0.25 ms: %s (%.3f ms)\n", g_frameMedianMs <= 0.25 ? "met" : "missed",
                g_frameMedianMs);
}

}  // namespace

int main(int argc, char** argv) {
  BenchSupport::RatioReporter reporter;
  return BenchSupport::Main(argc, argv, reporter, {.after = [] { PrintSummary(); }});
}
