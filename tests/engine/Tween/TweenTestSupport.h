#pragma once
// A private tween manager installed for each test, plus a recorder for callback order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Object.h"
#include "engine/Tween/TweenManager.h"
#include "engine/Tween/Tweens.h"

namespace TweenTests {

// Something a tween can be bound to and that a test can destroy.
class Prop final : public Engine::Object {};

class TweenTest : public ::testing::Test {
protected:
  void SetUp() override { _previous = Engine::Tweens::SetManager(&manager); }
  void TearDown() override { Engine::Tweens::SetManager(_previous); }

  // Both clocks advance by `dt` unless told otherwise.
  void Step(float dt) { manager.Update(dt, dt); }
  void StepTo(float& clock, float time, float step = 0.25f) {
    while (clock + step <= time + 1e-6f) {
      Step(step);
      clock += step;
    }
  }

  // A linear float tween on `value` (the default ease is tested on its own).
  Engine::Tween ValueTo(float end, float duration) {
    return Engine::Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(Engine::Ease::Linear);
  }

  // Appends the callback's name to `events` when it fires.
  void Record(Engine::Tween& tween, const std::string& prefix = "") {
    tween.OnUpdate([this, prefix] { events.push_back(prefix + "update"); })
        .OnStepComplete([this, prefix] { events.push_back(prefix + "step"); })
        .OnComplete([this, prefix] { events.push_back(prefix + "complete"); })
        .OnKill([this, prefix] { events.push_back(prefix + "kill"); });
  }
  [[nodiscard]] int CountOf(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e == name;
    return n;
  }
  // The events without the per-frame updates.
  [[nodiscard]] std::vector<std::string> Milestones() const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.find("update") == std::string::npos) out.push_back(e);
    return out;
  }

  Engine::TweenManager manager;
  float value = 0.0f;
  std::vector<std::string> events;

private:
  Engine::TweenManager* _previous = nullptr;
};

}  // namespace TweenTests
