// Frame overhead of the behaviour loop: N behaviours with an empty Update, one frame per
// iteration (one fixed step, Update and LateUpdate each reach every behaviour).
#include <benchmark/benchmark.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"

namespace {
class Empty final : public Engine::Behaviour {
public:
  void Update() override {}
};

void BM_FrameWithEmptyBehaviours(benchmark::State& state) {
  Engine::World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) Engine::GameObject::Create("B")->AddComponent<Empty>();
  world.Step(0.02f);  // runs the Starts
  for (auto _ : state) world.Step(0.02f);
  state.counters["ns_per_behaviour"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
      benchmark::Counter::kIs1000);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithEmptyBehaviours)->Arg(1000)->Arg(10000);

void BM_EmptyFrame(benchmark::State& state) {
  Engine::World world;
  for (auto _ : state) world.Step(0.02f);
}
BENCHMARK(BM_EmptyFrame);
}  // namespace

BENCHMARK_MAIN();
