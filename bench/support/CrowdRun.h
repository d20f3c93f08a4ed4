#pragma once
// The crowd-step measurement two benchmarks share: `count` agents placed at random on a 100 m
// square of `world`'s navigation mesh, each walking to a point more than 50 m away and sent on to
// another when it arrives (checked every 60 frames, outside the timing). Only the navigation
// step is timed. Returns how many agents could be placed.
#include <cstdint>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavigationService.h"

namespace BenchSupport {

inline int RunCrowd(benchmark::State& state, Engine::World& world, std::uint64_t seed, int count,
                    std::optional<Engine::ObstacleAvoidanceType> avoidance = std::nullopt) {
  constexpr float kFrame = 1.0f / 60.0f;
  auto* service = Engine::NavigationService::Find(&world);
  Engine::Random random(seed);
  auto far = [&](glm::vec3 from) {
    for (;;) {
      const glm::vec3 to(random.Range(2.0f, 98.0f), 0.0f, random.Range(2.0f, 98.0f));
      if (glm::distance(from, to) > 50.0f) return to;
    }
  };
  std::vector<Engine::NavMeshAgent*> agents;
  while (static_cast<int>(agents.size()) < count) {
    Engine::GameObject* go = Engine::GameObject::Create("Agent");
    go->transform()->SetPosition({random.Range(2.0f, 98.0f), 0.0f, random.Range(2.0f, 98.0f)});
    auto* agent = go->AddComponent<Engine::NavMeshAgent>();
    if (avoidance) agent->obstacleAvoidanceType = *avoidance;
    if (agent->isOnNavMesh() && agent->SetDestination(far(agent->transform()->position())))
      agents.push_back(agent);
    else
      Engine::Destroy(go);
  }
  for (int i = 0; i < 30; ++i) service->Update(kFrame);  // up to speed
  std::int64_t frame = 0;
  for (auto _ : state) {
    service->Update(kFrame);
    if (++frame % 60 == 0) {
      state.PauseTiming();
      for (Engine::NavMeshAgent* a : agents)
        if (a->remainingDistance() < 1.0f) a->SetDestination(far(a->transform()->position()));
      state.ResumeTiming();
    }
  }
  return static_cast<int>(agents.size());
}

}  // namespace BenchSupport
