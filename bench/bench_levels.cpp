// Level changes on the shipped content, headless, with an in-memory save:
// - LevelChange: one iteration is a round trip hub -> grove -> hub through the level loader.
//   `load_ms` is the synchronous part of one level's load (tear-down of the previous level, copy
//   of the template, main camera, interface, virtual cameras, player, activation), `to_play_ms`
//   one level's whole change until the loop state takes over (three frames later). Goal: load of a
//   level <= 30 ms.
// - RoundTripHeap: the live heap (glibc mallinfo2 in-use bytes) and the resident set after 1, 10
//   and 100 round trips; the ratios 100 / 1 and 10 / 1 of the same run. Goal: flat after the first.
// - Autoplay: a new save played by the autoplay bot for 600 game seconds; `x_real_time` is game
//   seconds per wall second. Goal: >= 200.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Store/PrefsStore.h"
#include "game/Autoplay/AutoplayBot.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/GameBootstrapper.h"
#include "game/Infrastructure/LevelLoader.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace {

using Clock = std::chrono::steady_clock;
using Common::ConstantsAndEnums::LevelName;
using Infrastructure::GameSession;
using Infrastructure::StateMachine::States::PrefabLevelLoadingState;

std::unique_ptr<GameSession> StartedSession() {
  Infrastructure::SessionOptions options;
  options.contentRoot = std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content";
  auto session = std::make_unique<GameSession>(options);
  session->Start();
  return session;
}

bool Playing(GameSession& session, LevelName level) {
  auto* current = PrefabLevelLoadingState::CurrentLevel();
  return session.CurrentStateName() == "GameLoopState" && current && current->levelName == level;
}

struct Trip {
  GameSession& session;
  Gameplay::StaticData::LevelStaticData* grove;
  Gameplay::StaticData::LevelStaticData* hub;
  double loadSeconds = 0.0;
  double changeSeconds = 0.0;

  explicit Trip(GameSession& s)
      : session(s),
        grove(s.assets().Load<Gameplay::StaticData::LevelStaticData>("Data/Levels/ForestTutorialData")),
        hub(s.assets().Load<Gameplay::StaticData::LevelStaticData>("Data/Levels/HubFromTrail")) {}

  bool Change(Gameplay::StaticData::LevelStaticData* to, LevelName name) {
    auto& loader = *session.bootstrapper()->container()->GetService<Infrastructure::ILevelLoader>();
    const auto start = Clock::now();
    loader.TryLoadLevelFromPrefab(to);
    const auto loaded = Clock::now();
    const bool ok = session.world().StepUntil([&] { return Playing(session, name); }, 60);
    const auto playing = Clock::now();
    loadSeconds += std::chrono::duration<double>(loaded - start).count();
    changeSeconds += std::chrono::duration<double>(playing - start).count();
    return ok;
  }

  bool RoundTrip() { return Change(grove, LevelName::ForestTutorial) && Change(hub, LevelName::Hub); }
};

void LevelChange(benchmark::State& state) {
  Engine::Log::SetLevel(Engine::LogLevel::Warning);
  auto session = StartedSession();
  if (!session->world().StepUntil([&] { return Playing(*session, LevelName::Hub); }, 600)) {
    state.SkipWithError("the hub did not load");
    return;
  }
  Trip trip(*session);
  trip.RoundTrip();  // warm: first copies of every template
  trip.loadSeconds = trip.changeSeconds = 0.0;
  for (auto _ : state)
    if (!trip.RoundTrip()) state.SkipWithError("a level change did not finish");
  const double levels = 2.0 * static_cast<double>(state.iterations());
  state.counters["load_ms"] = 1000.0 * trip.loadSeconds / levels;
  state.counters["to_play_ms"] = 1000.0 * trip.changeSeconds / levels;
}
BENCHMARK(LevelChange)->Unit(benchmark::kMillisecond)->MinTime(2.0);

double ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmRSS:") {
      double kib = 0.0;
      status >> kib;
      return kib;
    }
  return 0.0;
}

void RoundTripHeap(benchmark::State& state) {
  Engine::Log::SetLevel(Engine::LogLevel::Warning);
  for (auto _ : state) {
    auto session = StartedSession();
    if (!session->world().StepUntil([&] { return Playing(*session, LevelName::Hub); }, 600)) {
      state.SkipWithError("the hub did not load");
      return;
    }
    Trip trip(*session);
    double heap[3] = {}, rss[3] = {};
    int at = 0;
    for (int round = 1; round <= 100; ++round) {
      if (!trip.RoundTrip()) {
        state.SkipWithError("a level change did not finish");
        return;
      }
      if (round == 1 || round == 10 || round == 100) {
        session->StepFrames(2);  // the destroy queue of the last change has run
        heap[at] = static_cast<double>(mallinfo2().uordblks) / 1024.0;
        rss[at] = ResidentKiB();
        ++at;
      }
    }
    state.counters["heap_KiB_1"] = heap[0];
    state.counters["heap_KiB_10"] = heap[1];
    state.counters["heap_KiB_100"] = heap[2];
    state.counters["heap_100_over_1"] = heap[2] / heap[0];
    state.counters["heap_10_over_1"] = heap[1] / heap[0];
    state.counters["rss_KiB_1"] = rss[0];
    state.counters["rss_KiB_100"] = rss[2];
  }
}
BENCHMARK(RoundTripHeap)->Unit(benchmark::kMillisecond)->Iterations(1);

void Autoplay(benchmark::State& state) {
  Engine::Log::SetLevel(Engine::LogLevel::Warning);
  constexpr int kFrames = 600 * 60;
  for (auto _ : state) {
    auto session = StartedSession();
    Engine::GameObject* bot = Engine::GameObject::Create("Autoplay");
    Engine::DontDestroyOnLoad(bot);
    bot->AddComponent<Autoplay::AutoplayBot>();
    const auto start = Clock::now();
    session->StepFrames(kFrames);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["x_real_time"] = 600.0 / wall;
    state.counters["grove_entries"] = session->store().GetInt("ForestTutorialNumberOfTimesEntered");
    state.counters["hub_entries"] = session->store().GetInt("HubNumberOfTimesEntered");
  }
}
BENCHMARK(Autoplay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
