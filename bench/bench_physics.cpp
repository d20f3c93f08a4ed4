// Physics costs the game leans on:
// - OverlapSphereNonAlloc of radius 5 m in a level of 2,000 colliders (trees, rocks, buildings,
//   their search-marker triggers, pickups), against a baseline measured in the same run: a brute
//   force distance test of the query centre against every collider centre in a plain array.
//   Goal: at most 2 us per query.
// - One fixed step with 300 dynamic pickups (not colliding with each other) over a tile floor, as a
//   full frame (World::Step of one fixed step), against the same frame with the pickups asleep and
//   against an empty world. Goal: at most 1 ms per step.
#include <array>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"

namespace {
using namespace Engine;

constexpr int kLevelColliders = 2000;
constexpr float kLevelSize = 100.0f;  // metres on a side
constexpr int kPickups = 300;
constexpr int kPickupLayer = 12;
constexpr int kFloorLayer = 15;
constexpr int kSearchingLayer = 17;

void ApplyGameLayerDefaults() {
  Physics::ResetLayerCollisionMatrix();
  for (int a : {11, 12, 13, 14})
    for (int b : {12, 13, 14}) Physics::IgnoreLayerCollision(a, b);
  Physics::SetLayerCollisionMask(kSearchingLayer, 0);
}

// A level: a quarter boxes (buildings, rocks), a quarter capsules (trunks), half spheres, of
// which half are Searching triggers around the others.
std::vector<glm::vec3> BuildLevel() {
  Random rng(7);
  std::vector<glm::vec3> centres;
  for (int i = 0; i < kLevelColliders; ++i) {
    const glm::vec3 p(rng.Range(0.0f, kLevelSize), rng.Range(0.0f, 2.0f), rng.Range(0.0f, kLevelSize));
    GameObject* go = GameObject::Create("Thing");
    go->transform()->SetPosition(p);
    switch (i % 4) {
      case 0:
        go->AddComponent<BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f});
        break;
      case 1:
        go->AddComponent<CapsuleCollider>()->SetRadius(0.4f);
        break;
      case 2:
        go->AddComponent<SphereCollider>()->SetRadius(0.6f);
        break;
      case 3: {
        go->SetLayer(kSearchingLayer);
        auto* marker = go->AddComponent<SphereCollider>();
        marker->SetRadius(0.8f);
        marker->SetIsTrigger(true);
        break;
      }
    }
    centres.push_back(p);
  }
  return centres;
}

std::vector<glm::vec3> QueryPoints() {
  Random rng(11);
  std::vector<glm::vec3> points(1024);
  for (auto& p : points) p = {rng.Range(0.0f, kLevelSize), 1.0f, rng.Range(0.0f, kLevelSize)};
  return points;
}

void BM_OverlapSphere2000(benchmark::State& state) {
  World world;
  ApplyGameLayerDefaults();
  BuildLevel();
  for (int i = 0; i < 200; ++i) world.Step(0.02f);  // a level that has been running a while
  const std::vector<glm::vec3> points = QueryPoints();
  std::array<Collider*, 128> buffer{};
  std::size_t next = 0;
  long hits = 0;
  for (auto _ : state) {
    const int count = Physics::OverlapSphereNonAlloc(points[next], 5.0f, buffer);
    benchmark::DoNotOptimize(count);
    hits += count;
    next = (next + 1) % points.size();
  }
  state.counters["hits_per_query"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  Physics::ResetLayerCollisionMatrix();
}
BENCHMARK(BM_OverlapSphere2000);

// Around a walking player: each query 10 cm from the last, as a picker's or a search's is from
// frame to frame (the cache stays warm; the random-point case above is the cold one).
void BM_OverlapSphere2000_Walking(benchmark::State& state) {
  World world;
  ApplyGameLayerDefaults();
  BuildLevel();
  for (int i = 0; i < 200; ++i) world.Step(0.02f);
  std::array<Collider*, 128> buffer{};
  float t = 0.0f;
  long hits = 0;
  for (auto _ : state) {
    t += 0.1f;
    const glm::vec3 centre(50.0f + 40.0f * std::sin(t * 0.01f), 1.0f, 50.0f + 40.0f * std::cos(t * 0.013f));
    const int count = Physics::OverlapSphereNonAlloc(centre, 5.0f, buffer);
    benchmark::DoNotOptimize(count);
    hits += count;
  }
  state.counters["hits_per_query"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  Physics::ResetLayerCollisionMatrix();
}
BENCHMARK(BM_OverlapSphere2000_Walking);

// Only the layer the pickers use (a fraction of the colliders), the common case in the game.
void BM_OverlapSphere2000_SearchingLayer(benchmark::State& state) {
  World world;
  ApplyGameLayerDefaults();
  BuildLevel();
  for (int i = 0; i < 200; ++i) world.Step(0.02f);
  const std::vector<glm::vec3> points = QueryPoints();
  std::array<Collider*, 128> buffer{};
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics::OverlapSphereNonAlloc(points[next], 5.0f, buffer, 1 << kSearchingLayer));
    next = (next + 1) % points.size();
  }
  Physics::ResetLayerCollisionMatrix();
}
BENCHMARK(BM_OverlapSphere2000_SearchingLayer);

void BM_OverlapSphereBaselineBruteForce(benchmark::State& state) {
  World world;
  const std::vector<glm::vec3> centres = BuildLevel();
  const std::vector<glm::vec3> points = QueryPoints();
  std::size_t next = 0;
  for (auto _ : state) {
    int count = 0;
    const glm::vec3 c = points[next];
    for (const glm::vec3& p : centres) {
      const glm::vec3 d = p - c;
      count += glm::dot(d, d) < 36.0f ? 1 : 0;
    }
    benchmark::DoNotOptimize(count);
    next = (next + 1) % points.size();
  }
}
BENCHMARK(BM_OverlapSphereBaselineBruteForce);

// Flies like a pickup: its velocity is set towards a target every physics step (gravity stays on).
class Flyer final : public Behaviour {
public:
  glm::vec3 target{0.0f};
  Rigidbody* body = nullptr;
  void FixedUpdate() override {
    const glm::vec3 to = target - transform()->position();
    const float d = glm::length(to);
    if (d > 0.5f) body->SetVelocity(to / d * 8.0f);
  }
};

struct PickupScene {
  std::vector<Rigidbody*> bodies;
  std::vector<Flyer*> flyers;
};

PickupScene BuildPickupScene(bool flying) {
  ApplyGameLayerDefaults();
  // 20 x 20 tiles of 2 m.
  for (int x = 0; x < 20; ++x)
    for (int z = 0; z < 20; ++z) {
      GameObject* tile = GameObject::Create("Tile");
      tile->SetLayer(kFloorLayer);
      tile->transform()->SetPosition(
          {2.0f * static_cast<float>(x) - 20.0f, -0.5f, 2.0f * static_cast<float>(z) - 20.0f});
      tile->AddComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 2.0f});
    }
  PickupScene scene;
  Random rng(3);
  for (int i = 0; i < kPickups; ++i) {
    GameObject* root = GameObject::Create("Pickup");
    root->transform()->SetPosition({rng.Range(-3.0f, 3.0f), rng.Range(0.5f, 4.0f), rng.Range(-3.0f, 3.0f)});
    GameObject* core = GameObject::Create("Core");
    core->SetLayer(kPickupLayer);
    core->transform()->SetParent(root->transform(), false);
    core->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.4f));
    auto* body = root->AddComponent<Rigidbody>();
    scene.bodies.push_back(body);
    if (flying) {
      auto* flyer = root->AddComponent<Flyer>();
      flyer->body = body;
      flyer->target = {rng.Range(-15.0f, 15.0f), 0.5f, rng.Range(-15.0f, 15.0f)};
      scene.flyers.push_back(flyer);
    }
  }
  return scene;
}

// Every pickup awake and flying (the worst case: a burst of drops pulled to a picker).
void BM_PhysicsStep300PickupsFlying(benchmark::State& state) {
  World world;
  PickupScene scene = BuildPickupScene(true);
  world.Step(0.02f);
  Random rng(5);
  int frame = 0;
  for (auto _ : state) {
    world.Step(0.02f);
    if (++frame % 100 == 0) {
      state.PauseTiming();
      for (Flyer* f : scene.flyers) f->target = {rng.Range(-15.0f, 15.0f), 0.5f, rng.Range(-15.0f, 15.0f)};
      state.ResumeTiming();
    }
  }
  Physics::ResetLayerCollisionMatrix();
}
BENCHMARK(BM_PhysicsStep300PickupsFlying)->Unit(benchmark::kMicrosecond);

// Dropped in a heap and falling through one another onto the floor, re-dropped every 2 s.
void BM_PhysicsStep300PickupsFalling(benchmark::State& state) {
  World world;
  PickupScene scene = BuildPickupScene(false);
  world.Step(0.02f);
  Random rng(9);
  int frame = 0;
  for (auto _ : state) {
    world.Step(0.02f);
    if (++frame % 100 == 0) {
      state.PauseTiming();
      for (Rigidbody* b : scene.bodies)
        b->transform()->SetPosition({rng.Range(-3.0f, 3.0f), rng.Range(0.5f, 4.0f), rng.Range(-3.0f, 3.0f)});
      state.ResumeTiming();
    }
  }
  Physics::ResetLayerCollisionMatrix();
}
BENCHMARK(BM_PhysicsStep300PickupsFalling)->Unit(benchmark::kMicrosecond);

// Baseline: the same scene after everything has come to rest and fallen asleep.
void BM_PhysicsStep300PickupsAsleep(benchmark::State& state) {
  World world;
  PickupScene scene = BuildPickupScene(false);
  for (int i = 0; i < 400; ++i) world.Step(0.02f);
  for (auto _ : state) world.Step(0.02f);
  int sleeping = 0;
  for (Rigidbody* b : scene.bodies) sleeping += b->IsSleeping() ? 1 : 0;
  state.counters["asleep"] = sleeping;
  Physics::ResetLayerCollisionMatrix();
}
BENCHMARK(BM_PhysicsStep300PickupsAsleep)->Unit(benchmark::kMicrosecond);

void BM_EmptyWorldStepBaseline(benchmark::State& state) {
  World world;
  for (auto _ : state) world.Step(0.02f);
}
BENCHMARK(BM_EmptyWorldStepBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
