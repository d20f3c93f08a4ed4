// The animator's per-frame cost: 200 animators on a 3-state locomotion graph (Idle, Walk, Run on
// a float "Speed", a speed parameter, one footstep event per state dispatched through reflection),
// ns per animator. Measured three ways in the same run:
//   BM_AnimatorAdvance     Animator::Advance on each of the 200, nothing else
//   BM_WorldFrameAnimated  a whole World::Step of 200 objects with an Animator and a receiver
//   BM_WorldFrameStill     the same objects without the Animator: the frame's cost without animation
//   BM_Baseline            a hand-written 3-state machine over plain structs doing the same work
// and the ratios BM_AnimatorAdvance / BM_Baseline and BM_WorldFrameAnimated / BM_WorldFrameStill.
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/support/BenchMain.h"
#include "bench/support/RatioReporter.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"

namespace BenchAnimator {

// Takes the footstep events.
class Footsteps final : public Engine::Behaviour {
public:
  int steps = 0;
  void Step() { ++steps; }
  static void Reflect(Engine::TypeBuilder<Footsteps>& t) {
    t.Base<Engine::Behaviour>().Method("Step", &Footsteps::Step);
  }
};

}  // namespace BenchAnimator

ENGINE_REGISTER_TYPE(BenchAnimator::Footsteps, "BenchFootsteps")

namespace {

using namespace Engine;
using Mode = AnimatorConditionMode;

constexpr int kAnimators = 200;
constexpr float kFrame = 1.0f / 60.0f;
const int kSpeed = Animator::StringToHash("Speed");

void PerAnimatorCounter(benchmark::State& state) {
  state.counters["per_animator"] = benchmark::Counter(static_cast<double>(state.iterations()) * kAnimators,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BuildLocomotion(AnimatorController& c) {
  c.AddParameter("Speed", AnimatorControllerParameterType::Float);
  c.AddParameter("MoveScale", AnimatorControllerParameterType::Float).defaultFloat = 1.0f;
  auto& layer = c.AddLayer();
  auto& idle = layer.AddState("Idle", 1.0f, true);
  idle.AddEvent(0.5f, "Step");
  idle.AddTransition("Walk").AddCondition(Mode::Greater, "Speed", 0.1f).duration = 0.1f;
  auto& walk = layer.AddState("Walk", 0.8f, true);
  walk.speedParameter = "MoveScale";
  walk.AddEvent(0.4f, "Step");
  walk.AddTransition("Run").AddCondition(Mode::Greater, "Speed", 0.6f).duration = 0.1f;
  walk.AddTransition("Idle").AddCondition(Mode::Less, "Speed", 0.05f).duration = 0.1f;
  auto& run = layer.AddState("Run", 0.6f, true);
  run.speedParameter = "MoveScale";
  run.AddEvent(0.3f, "Step");
  run.AddTransition("Walk").AddCondition(Mode::Less, "Speed", 0.5f).duration = 0.1f;
}

// Each animator's speed follows its own slow wave, so all three states and the cross-fades
// between them are visited.
float SpeedAt(int animator, int frame) {
  const int phase = (frame + animator * 7) % 240;
  return phase < 60 ? 0.0f : phase < 120 ? 0.4f : phase < 180 ? 0.9f : 0.4f;
}

struct Scene {
  explicit Scene(bool animated) {
    BuildLocomotion(controller);
    for (int i = 0; i < kAnimators; ++i) {
      GameObject* go = GameObject::Create("Walker");
      if (animated) {
        auto* a = go->AddComponent<Animator>();
        a->runtimeAnimatorController = &controller;
        animators.push_back(a);
      }
      go->AddComponent<BenchAnimator::Footsteps>();
    }
    world.StepFrames(2, kFrame);  // started, bound, default states entered
  }
  void Drive() {
    ++frame;
    if (frame % 4 != 0) return;  // game code sets parameters every few frames, not every frame
    for (int i = 0; i < static_cast<int>(animators.size()); ++i)
      animators[static_cast<std::size_t>(i)]->SetFloat(kSpeed, SpeedAt(i, frame));
  }
  World world;
  AnimatorController controller;
  std::vector<Animator*> animators;
  int frame = 0;
};

void BM_AnimatorAdvance(benchmark::State& state) {
  Scene scene(true);
  for (auto _ : state) {
    scene.Drive();
    for (Animator* a : scene.animators) a->Advance(kFrame);
  }
  PerAnimatorCounter(state);
}
BENCHMARK(BM_AnimatorAdvance);

void BM_WorldFrameAnimated(benchmark::State& state) {
  Scene scene(true);
  for (auto _ : state) {
    scene.Drive();
    scene.world.Step(kFrame);
  }
  PerAnimatorCounter(state);
}
BENCHMARK(BM_WorldFrameAnimated);

void BM_WorldFrameStill(benchmark::State& state) {
  Scene scene(false);
  for (auto _ : state) {
    scene.Drive();
    scene.world.Step(kFrame);
  }
  PerAnimatorCounter(state);
}
BENCHMARK(BM_WorldFrameStill);

// The same graph written by hand: times, speed parameter, the transition tests, cross-fades and
// a footstep call through a std::function.
struct PlainState {
  float length;
  float eventTime;  // normalised
  bool scaled;
};
constexpr PlainState kPlain[3] = {{1.0f, 0.5f, false}, {0.8f, 0.5f, true}, {0.6f, 0.5f, true}};

struct Plain {
  int current = 0, next = -1;
  double time = 0.0, nextTime = 0.0;
  float fade = 0.0f, speed = 0.0f, scale = 1.0f;
  std::function<void()> step;
};

void Advance(Plain& p, float dt) {
  auto move = [&](int s, double& t) {
    const double from = t;
    t += dt * (kPlain[s].scaled ? p.scale : 1.0f) / kPlain[s].length;
    const double e = kPlain[s].eventTime;
    for (long k = static_cast<long>(from); k <= static_cast<long>(t); ++k)
      if (const double at = static_cast<double>(k) + e; at >= from && at < t) p.step();
  };
  move(p.current, p.time);
  if (p.next >= 0) {
    move(p.next, p.nextTime);
    if ((p.fade += dt) >= 0.1f) {
      p.current = p.next;
      p.time = p.nextTime;
      p.next = -1;
    }
    return;
  }
  int to = -1;
  switch (p.current) {
    case 0:
      to = p.speed > 0.1f ? 1 : -1;
      break;
    case 1:
      to = p.speed > 0.6f ? 2 : p.speed < 0.05f ? 0 : -1;
      break;
    default:
      to = p.speed < 0.5f ? 1 : -1;
      break;
  }
  if (to >= 0) {
    p.next = to;
    p.nextTime = 0.0;
    p.fade = 0.0f;
  }
}

void BM_Baseline(benchmark::State& state) {
  std::vector<Plain> plain(kAnimators);
  int steps = 0;
  for (Plain& p : plain) p.step = [&steps] { ++steps; };
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 4 == 0)
      for (int i = 0; i < kAnimators; ++i) plain[static_cast<std::size_t>(i)].speed = SpeedAt(i, frame);
    for (Plain& p : plain) Advance(p, kFrame);
    benchmark::DoNotOptimize(steps);
  }
  PerAnimatorCounter(state);
}
BENCHMARK(BM_Baseline);

}  // namespace

int main(int argc, char** argv) {
  BenchSupport::RatioReporter reporter;
  return BenchSupport::Main(argc, argv, reporter,
                            {
                                .after =
                                    [&] {
                                      reporter.PrintRatio("BM_AnimatorAdvance", "BM_Baseline");
                                      reporter.PrintRatio("BM_WorldFrameAnimated", "BM_WorldFrameStill");
                                      // Time units of the runs are the same (ns by default), so the difference is
                                      // animation's share.
                                      const double animated = reporter.Mean("BM_WorldFrameAnimated"),
                                                   still = reporter.Mean("BM_WorldFrameStill");
                                      if (animated > 0.0 && still > 0.0)
                                        std::printf("animation's share of a frame: %.1f ns per animator\n",
                                                    (animated - still) / kAnimators);
                                    },
                            });
}
