#pragma once
// The win conditions of a location: no resource source, no enemy and no flying pickup left. The
// check runs whenever the lists may have changed (wired to their change event); once all three
// are empty it waits `delay` seconds and looks again, so a list that refills meanwhile delays the
// win. Each one-shot event is raised at most once per level copy.
#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}

namespace Gameplay::Levels {

class LevelConditions final : public Engine::Behaviour {
public:
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> levelResourceSourcesRemaining;
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> levelEnemiesRemaining;
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> pickupsVisualRemaining;
  Engine::CallbackList winLevel;
  Engine::CallbackList noEnemyLeft;
  Engine::CallbackList noResourcesLeft;
  Common::DataStructures::NumberVariables::NumericReference delay;  // seconds between win checks

  void CheckWinCondition();
  void ResetCalls() {}
  // All three lists empty (a missing list counts as empty).
  [[nodiscard]] bool AllClear() const;
  [[nodiscard]] bool WinCalled() const noexcept { return _winCalled; }

  static void Reflect(Engine::TypeBuilder<LevelConditions>& t);

protected:
  void Awake() override;
  void OnDisable() override;

private:
  Engine::Routine DelayedCheck();

  bool _noEnemyLeftEventCalled = false;
  bool _noResourcesLeftEventCalled = false;
  bool _winCalled = false;
  bool _checking = false;
  Engine::RoutineHandle _check;
  float _delay = 0.0f;
};

}  // namespace Gameplay::Levels
