#pragma once
// A running world with a persistent coroutine runner, the way the bootstrap object serves the
// timer service in the game, plus a few key types the game does not have yet.
#include <memory>

#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Core/World.h"
#include "game/Gameplay/Buff/IBuff.h"
#include "game/Infrastructure/ICoroutineRunner.h"
#include "game/Infrastructure/Services/Timer/ITimed.h"

namespace TimerTests {

class TestCoroutineRunner final : public Engine::Behaviour, public Infrastructure::ICoroutineRunner {
public:
  Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override {
    return Behaviour::StartCoroutine(std::move(routine));
  }
  void StopCoroutine(Engine::RoutineHandle handle) override { Behaviour::StopCoroutine(handle); }
};

// A second buff, so that "all buffs" is more than one key.
class OtherBuff : public Gameplay::Buff::IBuff {
public:
  using KeyBases = Infrastructure::Services::Timer::KeyDeclaration<OtherBuff, Gameplay::Buff::IBuff>;
};

// Stands for a dino-farm feeding slot.
class FeedingSlot : public Infrastructure::Services::Timer::ITimed {
public:
  using KeyBases =
      Infrastructure::Services::Timer::KeyDeclaration<FeedingSlot, Infrastructure::Services::Timer::ITimed>;
};

// A type that takes no part in any key hierarchy.
struct Unrelated {};

// Frames of a quarter second: every sum and difference of them is exact in float.
inline constexpr float Frame = 0.25f;

struct RunnerWorld {
  RunnerWorld() {
    Engine::GameObject* object = Engine::GameObject::Create("Bootstrapper");
    runner = object->AddComponent<TestCoroutineRunner>();
    Engine::DontDestroyOnLoad(object);
  }
  void Frames(int count) { world.StepFrames(count, Frame); }

  Engine::World world;
  TestCoroutineRunner* runner = nullptr;
};

}  // namespace TimerTests
