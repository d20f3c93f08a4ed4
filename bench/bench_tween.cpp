// The tween engine's per-frame cost: one TweenManager::Update over 1000 running float tweens
// (ns per tween), against a baseline measured in this run: the same eased interpolation and the
// same std::function getter/setter calls over a plain array, with no tween engine around them.
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <unistd.h>
#include "bench/support/BenchMain.h"
#include "bench/support/RatioReporter.h"

#include "engine/Tween/Ease.h"
#include "engine/Tween/TweenManager.h"
#include "engine/Tween/Tweens.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// Time per tween, shown with an SI prefix ("17.6n" is 17.6 ns).
void PerTweenCounter(benchmark::State& state) {
  state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Endless yoyo tweens so every iteration advances all of them; durations differ so loop ends
// are spread over the frames as in a real scene.
void BM_TweenManagerUpdate(benchmark::State& state) {
  Engine::TweenManager manager;
  Engine::TweenManager* previous = Engine::Tweens::SetManager(&manager);
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 0.5f + 0.001f * static_cast<float>(i))
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::OutQuad);
  }
  manager.Update(0.0f, 0.0f);  // start them all (reads the getters) outside the timing
  for (auto _ : state) {
    manager.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  PerTweenCounter(state);
  Engine::Tweens::SetManager(previous);
}
BENCHMARK(BM_TweenManagerUpdate);

struct Plain {
  std::function<float()> get;
  std::function<void(float)> set;
  float start, end, duration, time;
};

void BM_Baseline(benchmark::State& state) {
  std::vector<float> values(kTweens, 0.0f);
  std::vector<Plain> plain;
  plain.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    plain.push_back(
        {[v] { return *v; }, [v](float x) { *v = x; }, 0.0f, 10.0f, 0.5f + 0.001f * static_cast<float>(i), 0.0f});
  }
  for (Plain& p : plain) p.start = p.get();
  for (auto _ : state) {
    for (Plain& p : plain) {
      p.time += kFrame;
      if (p.time >= p.duration) p.time -= p.duration;
      const float e = Engine::Evaluate(Engine::Ease::OutQuad, p.time / p.duration);
      p.set(p.start * (1.0f - e) + p.end * e);
    }
    benchmark::DoNotOptimize(values.data());
  }
  PerTweenCounter(state);
}
BENCHMARK(BM_Baseline);

}  // namespace

int main(int argc, char** argv) {
  BenchSupport::RatioReporter reporter;
  return BenchSupport::Main(argc, argv, reporter,
                            {
                                .after = [&] { reporter.PrintRatio("BM_TweenManagerUpdate", "BM_Baseline"); },
                            });
}
