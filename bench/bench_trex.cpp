// The T-Rex fight frame on the shipped island through GameSession: the player inside the ring with
// automatic battle on, the T-Rex chasing, biting, roaring and regaining health, their listeners,
// hit effects and the pickups its hits and the sources throw. Neither side dies (the player is
// shielded, the T-Rex is healed back whenever it drops below half), so every frame is a fight
// frame. The same island with the T-Rex removed and the player standing is the baseline the
// fight's share is read against. Goal: the fight frame <= 0.25 ms.
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Store/PrefsStore.h"
#include "game/Gameplay/Enemies/StateMachines/TRexStateMachine.h"
#include "game/Gameplay/Gathering/AutoGathering.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace {

using Gameplay::Enemies::StateMachines::TRexStateMachine;
using Infrastructure::GameSession;

constexpr float kFrame = 1.0f / 60.0f;

// The island with a player who has an axe, the pickaxe and some strength, in the ring.
std::unique_ptr<GameSession> Island() {
  Engine::Log::SetLevel(Engine::LogLevel::Warning);
  Infrastructure::SessionOptions options;
  options.contentRoot = std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content";
  options.firstLevelOverride = "TRexIsland";
  options.seed = 9;
  auto session = std::make_unique<GameSession>(options);
  session->store().SetInt("PlayerSavedWeapon", 3);
  session->store().SetInt("PlayerSavedPickaxe", 0);
  session->Start();
  session->world().StepUntil(
      [&] {
        auto* level = Infrastructure::StateMachine::States::PrefabLevelLoadingState::CurrentLevel();
        return session->CurrentStateName() == "GameLoopState" && level &&
               Engine::FindObjectOfType<Gameplay::Player::Player>();
      },
      600);
  auto* player = Engine::FindObjectOfType<Gameplay::Player::Player>();
  player->health->externalInvincibility = true;
  auto* controller = player->GetComponent<Engine::CharacterController>();
  controller->SetEnabled(false);
  player->transform()->SetPosition({0.0f, 0.05f, 4.0f});
  controller->SetEnabled(true);
  return session;
}

void Frames(benchmark::State& state, GameSession& session, const Engine::Ref<TRexStateMachine>& trex) {
  for (auto _ : state) {
    session.world().StepFrames(1, kFrame);
    if (trex && trex->health->GetCurrentHp() < trex->health->GetMaxHp() / 2)
      trex->health->AddHealthByPercentage(1.0f, nullptr);
  }
}

void TRexFight(benchmark::State& state) {
  auto session = Island();
  const Engine::Ref<TRexStateMachine> trex(Engine::FindObjectOfType<TRexStateMachine>());
  auto* player = Engine::FindObjectOfType<Gameplay::Player::Player>();
  if (!trex || !player) {
    state.SkipWithError("the island has no T-Rex or no player");
    return;
  }
  player->GetComponentInChildren<Gameplay::Gathering::AutoGathering>(true)->SetEnabled(true);
  session->world().StepFrames(300, kFrame);  // into the fight
  Frames(state, *session, trex);
  state.counters["trex_alive"] = trex && !trex->Dead() ? 1 : 0;
  state.counters["trex_hp"] = trex ? trex->health->GetCurrentHp() : 0;
}
BENCHMARK(TRexFight)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void IslandWithoutTheFight(benchmark::State& state) {
  auto session = Island();
  if (auto* trex = Engine::FindObjectOfType<TRexStateMachine>()) Engine::DestroyImmediate(trex->gameObject());
  session->world().StepFrames(300, kFrame);
  Frames(state, *session, Engine::Ref<TRexStateMachine>());
}
BENCHMARK(IslandWithoutTheFight)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
