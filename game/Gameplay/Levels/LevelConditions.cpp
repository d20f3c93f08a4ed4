/*
 * Raises one event when the enemies run out, another when the resource sources do, and a delayed
 * win when the pickups are gone as well. CheckWinCondition is the way in and starts at most one
 * DelayedCheck at a time, which keeps looking until a wait ends with all three lists empty.
 * _checking blocks a second coroutine while one runs, and _winCalled blocks another after the win.
 */
#include "game/Gameplay/Levels/LevelConditions.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Levels/WorldProgress.h"

namespace Gameplay::Levels {
namespace {
bool Empty(const Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs>& list) {
  return !list || list->Count() == 0;
}
}  // namespace

void LevelConditions::Awake() {
  // The delay is read once, so a later change of the referenced value does not reach this copy.
  _delay = delay.Value();
}

bool LevelConditions::AllClear() const {
  return Empty(levelResourceSourcesRemaining) && Empty(levelEnemiesRemaining) && Empty(pickupsVisualRemaining);
}

void LevelConditions::CheckWinCondition() {
  if (!_noEnemyLeftEventCalled && Empty(levelEnemiesRemaining)) {
    // The flag is set before the event is raised, so a response that calls CheckWinCondition again
    // cannot raise it twice.
    _noEnemyLeftEventCalled = true;
    noEnemyLeft.Invoke();
  }
  if (!_noResourcesLeftEventCalled && Empty(levelResourceSourcesRemaining)) {
    _noResourcesLeftEventCalled = true;
    noResourcesLeft.Invoke();
  }
  // A started check is never cancelled nor restarted once it has raised the win.
  if (!_winCalled && !_checking && AllClear() && isActiveAndEnabled()) {
    _checking = true;
    _check = StartCoroutine(DelayedCheck());
  }
}

void LevelConditions::OnDisable() {
  // A copy is born active and switched off at once while its level loads: a check started then
  // would never finish, so the next check starts afresh.
  if (_check) StopCoroutine(_check);
  _check = {};
  // The win flag and the two event flags stay set, so switching the object off and on does not
  // raise those events a second time.
  _checking = false;
}

Engine::Routine LevelConditions::DelayedCheck() {
  while (true) {
    // Only the state at the end of a wait counts. With a delay of 2, lists that empty at second 10
    // and hold an entry at second 12 are looked at again at about second 14.
    co_await Engine::WaitForSeconds(_delay);
    if (AllClear()) break;
  }
  // Both flags change before the win is raised, so a response that calls CheckWinCondition finds
  // _winCalled set and starts no new check.
  _winCalled = true;
  _checking = false;
  winLevel.Invoke();
  const Level* level = gameObject()->GetComponentInParent<Level>();
  // Without a Level among the parents the clear is still reported, under the name None.
  WorldProgress::OnLevelCleared.Invoke(level ? level->levelName : Common::ConstantsAndEnums::LevelName::None);
}

void LevelConditions::Reflect(Engine::TypeBuilder<LevelConditions>& t) {
  t.Base<Engine::Behaviour>()
      .Field("levelResourceSourcesRemaining", &LevelConditions::levelResourceSourcesRemaining)
      .Field("levelEnemiesRemaining", &LevelConditions::levelEnemiesRemaining)
      .Field("pickupsVisualRemaining", &LevelConditions::pickupsVisualRemaining)
      .Field("winLevel", &LevelConditions::winLevel)
      .Field("noEnemyLeft", &LevelConditions::noEnemyLeft)
      .Field("noResourcesLeft", &LevelConditions::noResourcesLeft)
      .Field("delay", &LevelConditions::delay)
      .Method("CheckWinCondition", &LevelConditions::CheckWinCondition)
      .Method("ResetCalls", &LevelConditions::ResetCalls);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::LevelConditions, "LevelConditions")
