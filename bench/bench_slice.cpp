// The first playable slice scaled up, stepped headless on the real frame loop: a copy of the
// shipped content with a generated forest of 200·k resource sources (small trees and rocks on a
// 4 m grid) and 20·k sandbox raptors around the player's start, the player holding an axe and a
// pickaxe with automatic gathering on, and about 100·k wood pickups kept in the air around the
// player. One iteration is one frame (World::Step of 1/60 s), timed alone: the top-up drops made
// between frames are not in the figure. k = 1, 2, 4; each repetition loads the level afresh,
// warms up for a second, then steps a fixed number of frames. Printed at the end: the median ms
// per frame of each scale and the ratios 2x / 1x and 4x / 1x of the same run.
// Goal: median frame cost <= 0.25 ms at 1x, and 4x the content at most 4x the cost.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "bench/support/BenchMain.h"
#include "bench/support/RatioReporter.h"
#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Store/PrefsStore.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Gathering/PickupSpawner.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Infrastructure/Session/GameSession.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGridSpacing = 4.0f;
constexpr int kSourcesPerScale = 200;
constexpr int kRaptorsPerScale = 20;
constexpr int kPickupsPerScale = 100;
constexpr int kLargestScale = 4;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 360;  // six seconds of play per repetition
constexpr int kRepetitions = 5;
constexpr float kDropRadius = 4.0f;

// Every pickup template and visual gets a pool of this size at scale k: the pickups kept in the
// air, as many again for the ones picked (a picked pickup keeps its copy for its disabling delay,
// 0.3 s: about 60·k of them at the slice's rate of picks) plus a margin for the ones the forest
// itself throws, so drops come from the pools instead of new copies (a copy made past the pool is
// never reused and would pile up as an inactive object). Sized per scale, not for the largest,
// since even inactive pooled copies are visited by the scene walks some systems make each frame.
int PickupPoolSize(int scale) {
  return 2 * kPickupsPerScale * scale + 50;
}

std::string LevelName(int scale) {
  return "BenchSlice" + std::to_string(scale) + "x";
}

json Position(float x, float y, float z) {
  return json::array({x, y, z});
}

// The level template: a floor, the start at the centre, the sources on a square grid with the
// centre cell left free, the raptors on the half-cells between grid points.
json LevelTemplate(int scale) {
  const int sources = kSourcesPerScale * scale;
  const int raptors = kRaptorsPerScale * scale;
  int side = 1;
  while (side * side - 1 < sources) ++side;
  if (side % 2 == 0) ++side;  // an odd side keeps a grid point on the start
  const float half = static_cast<float>(side - 1) * 0.5f * kGridSpacing;
  const float floorSize = 2.0f * half + 20.0f;

  json trees = json::array();
  json rocks = json::array();
  int placed = 0;
  for (int j = 0; j < side && placed < sources; ++j)
    for (int i = 0; i < side && placed < sources; ++i) {
      if (i == side / 2 && j == side / 2) continue;
      const float x = static_cast<float>(i) * kGridSpacing - half;
      const float z = static_cast<float>(j) * kGridSpacing - half;
      // Two trees to one rock, as in the sandbox forest.
      const bool rock = placed % 3 == 2;
      json entry = {{"$instance", rock ? "Prefabs/Gathering/ResourceSources/RockSmall"
                                       : "Prefabs/Gathering/ResourceSources/TreeSmall"},
                    {"name", (rock ? "Rock" : "Tree") + std::to_string(placed)},
                    {"position", Position(x, 0.0f, z)}};
      (rock ? rocks : trees).push_back(entry);
      ++placed;
    }

  Engine::Random random(20240 + static_cast<unsigned>(scale));
  json creatures = json::array();
  for (int r = 0; r < raptors; ++r) {
    const int i = random.Range(0, side - 1);
    const int j = random.Range(0, side - 1);
    const float x = (static_cast<float>(i) + 0.5f) * kGridSpacing - half;
    const float z = (static_cast<float>(j) + 0.5f) * kGridSpacing - half;
    creatures.push_back({{"$instance", "Prefabs/Enemies/RaptorForest"},
                         {"name", "Raptor" + std::to_string(r)},
                         {"position", Position(x, 0.0f, z)},
                         {"rotation", Position(0.0f, random.Range(0.0f, 360.0f), 0.0f)}});
  }

  json floor = {{"name", "Floor"},
                {"layer", "Floor"},
                {"position", Position(0.0f, -0.5f, 0.0f)},
                {"scale", Position(floorSize, 1.0f, floorSize)},
                {"components", json::array({{{"$type", "BoxCollider"}, {"size", Position(1.0f, 1.0f, 1.0f)}},
                                            {{"$type", "MeshRenderer"},
                                             {"primitive", "Cube"},
                                             {"sharedMaterials", json::array({{{"$ref", "Materials/Ground"}}})}}})}};
  json spawns = {{"name", "Spawns"},
                 {"children", json::array({{{"name", "Start"}, {"position", Position(0.0f, 0.05f, 0.0f)}}})}};
  return {{"$template", true},
          {"name", LevelName(scale)},
          {"components", json::array({{{"$type", "Level"},
                                       {"levelName", "Forest"},
                                       {"spawnTransforms", json::array({{{"$ref", "Spawns/Start"}}})}}})},
          {"children", json::array({floor,
                                    spawns,
                                    {{"name", "Trees"}, {"children", trees}},
                                    {{"name", "Rocks"}, {"children", rocks}},
                                    {{"name", "Creatures"}, {"children", creatures}}})}};
}

bool g_contentMade = false;

// The shipped content copied once per run, with the three levels.
const fs::path& BenchContent() {
  static const fs::path root = [] {
    g_contentMade = true;
    std::string pattern = (fs::temp_directory_path() / "chopsaurus-bench-slice-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const fs::path made(pattern);
    fs::copy(fs::path(CHOPSAURUS_SOURCE_DIR) / "content", made, fs::copy_options::recursive);
    for (int scale = 1; scale <= kLargestScale; scale *= 2) {
      std::ofstream(made / "Prefabs/Levels" / (LevelName(scale) + ".json")) << LevelTemplate(scale).dump(1);
      std::ofstream(made / "Data/Levels" / (LevelName(scale) + ".json")) << json{
          {"$type", "LevelStaticData"},
          {"levelPrefab", {{"$ref", "Prefabs/Levels/" + LevelName(scale)}}},
          {"spawnPointIndex", 0},
          {"isAutoGatheringEnabled", true}}.dump(2);
    }
    return made;
  }();
  return root;
}

// Each session reads the content afresh, so the pool size is written just before one starts.
void SetPickupPoolSize(int size) {
  std::ofstream(BenchContent() / "Data/Variables/Levels/PickupsPoolSize.json")
      << json{{"$type", "IntVariable"}, {"value", size}}.dump(2);
}

void RemoveBenchContent() {
  if (!g_contentMade) return;
  std::error_code ignored;
  fs::remove_all(BenchContent(), ignored);
}

// Keeps the level's live pickups at the target: wood drops at random points around the player.
struct PickupTopUp {
  explicit PickupTopUp(Engine::AssetDatabase& assets, int target)
      : spawner(assets.Load<Gameplay::Gathering::PickupSpawner>(
            "Data/Variables/Gathering/Pickups/PickupSpawner/SourceSpawner")),
        pickup(assets.Load<Engine::GameObject>("Prefabs/Gathering/Pickups/PickupWood")),
        live(assets.Load<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs>(
            "Data/Variables/Levels/LevelResourceVisualPickups")),
        target(target) {}

  [[nodiscard]] bool Ready() const { return spawner && pickup && live; }

  void Run(const Engine::Transform& around) {
    const glm::vec3 centre = around.position();
    for (int missing = target - live->Count(); missing > 0; --missing) {
      const glm::vec3 offset(random.Range(-kDropRadius, kDropRadius), 0.0f, random.Range(-kDropRadius, kDropRadius));
      spawner->DropPickup(1, *pickup, centre + offset + glm::vec3(0.0f, 0.5f, 0.0f), nullptr, nullptr);
      ++drops;
    }
  }

  Gameplay::Gathering::PickupSpawner* spawner;
  Engine::GameObject* pickup;
  Common::DataStructures::RuntimeSets::RuntimeListTargetIDs* live;
  int target;
  long long drops = 0;
  Engine::Random random{7};
};

void BM_SliceFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  SetPickupPoolSize(PickupPoolSize(scale));
  Infrastructure::SessionOptions options;
  options.contentRoot = BenchContent();
  options.firstLevelOverride = "Data/Levels/" + LevelName(scale);
  options.autoGather = true;
  Infrastructure::GameSession session(options);
  // The player's saved tools: the first axe and the first pickaxe.
  session.store().SetInt("PlayerSavedWeapon", 0);
  session.store().SetInt("PlayerSavedPickaxe", 0);
  session.Start();
  Engine::World& world = session.world();
  if (!world.StepUntil([&] { return session.CurrentStateName() == "GameLoopState"; }, 600)) {
    state.SkipWithError(("the level did not load: " + session.Summary()).c_str());
    return;
  }
  auto* player = Engine::FindObjectOfType<Gameplay::Player::Player>();
  PickupTopUp topUp(session.assets(), kPickupsPerScale * scale);
  if (!player || !topUp.Ready()) {
    state.SkipWithError("no player, pickup spawner, wood pickup or live pickup list");
    return;
  }
  Engine::Transform& playerTransform = *player->transform();
  for (int f = 0; f < kWarmUpFrames; ++f) {
    topUp.Run(playerTransform);
    world.Step(kFrame);
  }

  auto* equipment = Engine::FindObjectOfType<Gameplay::WeaponSystems::EquipmentPlayer>();
  if (!equipment || !equipment->IsWeaponEquipped() || !equipment->IsPickaxeEquipped()) {
    state.SkipWithError("the player does not hold both the axe and the pickaxe");
    return;
  }
  auto* sources = session.assets().Load<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs>(
      "Data/Variables/Levels/LevelResourceSourcesRemaining");
  if (!sources) {
    state.SkipWithError("no list of remaining resource sources");
    return;
  }
  state.counters["sources"] = sources->Count();
  const int sourcesBefore = sources->Count();
  const long long dropsBefore = topUp.drops;
  const std::size_t objectsBefore = world.activeScene()->ObjectCount();
  long long liveTotal = 0;
  std::vector<double> frames;
  frames.reserve(kMeasuredFrames);
  for (auto _ : state) {
    topUp.Run(playerTransform);
    const auto start = std::chrono::steady_clock::now();
    world.Step(kFrame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
    liveTotal += topUp.live->Count();  // still live after the frame: the ones it carried in flight
  }

  const double iterations = static_cast<double>(state.iterations());
  std::sort(frames.begin(), frames.end());
  state.counters["frame_p50_ms"] = frames[frames.size() / 2] * 1e3;
  state.counters["frame_p99_ms"] = frames[frames.size() * 99 / 100] * 1e3;
  state.counters["live_pickups"] = static_cast<double>(liveTotal) / iterations;
  state.counters["drops_per_frame"] = static_cast<double>(topUp.drops - dropsBefore) / iterations;
  // Shows the slice was really played while measured: sources broken by the player.
  state.counters["sources_broken"] = sourcesBefore - sources->Count();
  // Objects the level gained while measured: copies made past the pools (should stay near 0).
  state.counters["objects_added"] =
      static_cast<double>(world.activeScene()->ObjectCount()) - static_cast<double>(objectsBefore);
  if (player->health) state.counters["player_hp"] = player->health->GetCurrentHp();
}
BENCHMARK(BM_SliceFrame)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(kRepetitions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Keeps the median over repetitions of each scale as well, for the summary lines.
class SliceReporter final : public BenchSupport::RatioReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
        _medians[run.run_name.args] = run.GetAdjustedRealTime();  // in the benchmark's unit: ms
    RatioReporter::ReportRuns(runs);
  }

  void PrintSummary() const {
    auto median = [&](const char* arg) {
      auto it = _medians.find(arg);
      return it == _medians.end() ? -1.0 : it->second;
    };
    const double one = median("1"), two = median("2"), four = median("4");
    for (const auto& [arg, ms] : _medians) std::printf("slice %sx: median %.3f ms per frame\n", arg.c_str(), ms);
    if (one > 0.0 && two > 0.0) std::printf("slice 2x / 1x = %.3f\n", two / one);
    if (one > 0.0 && four > 0.0) std::printf("slice 4x / 1x = %.3f\n", four / one);
    if (one > 0.0) std::printf("goal median <= 0.250 ms at 1x: %s (%.3f ms)\n", one <= 0.25 ? "met" : "missed", one);
    if (one > 0.0 && four > 0.0)
      std::printf("goal 4x / 1x <= 4.0: %s (%.3f)\n", four / one <= 4.0 ? "met" : "missed", four / one);
  }

private:
  std::map<std::string, double> _medians;
};

}  // namespace

int main(int argc, char** argv) {
  SliceReporter reporter;
  return BenchSupport::Main(argc, argv, reporter,
                            {
                                .after =
                                    [&] {
                                      reporter.PrintSummary();
                                      RemoveBenchContent();
                                    },
                            });
}
