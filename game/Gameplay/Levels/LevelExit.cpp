/*
 * Remembers how the visit went and picks one of three callback lists from it. Content calls the
 * reporting methods by name, and Proceed then raises the list that GetEvent picks at that moment.
 */
#include "game/Gameplay/Levels/LevelExit.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Levels {

void LevelExit::LevelCleared() {
  // The last report wins: Cleared followed by Completed leads to the choice, the reverse order to
  // the next level.
  _levelState = LevelState::Cleared;
  _levelCleared = true;
}

void LevelExit::LevelCompleted() {
  _levelState = LevelState::Completed;
  _levelCompleted = true;
}

Engine::CallbackList& LevelExit::GetEvent() {
  // Tested before the state, so an entered portal outranks even a completed level, whichever was
  // reported first.
  if (_portalEntered) return teleportToHub;
  switch (_levelState) {
    case LevelState::Completed:
      return teleportToChoice;
    case LevelState::Cleared:
      return proceedToNextLevel;
    case LevelState::None:
      break;
  }
  return teleportToHub;
}

void LevelExit::Proceed() {
  GetEvent().Invoke();
}

void LevelExit::Reflect(Engine::TypeBuilder<LevelExit>& t) {
  t.Base<Engine::Behaviour>()
      .Field("teleportToHub", &LevelExit::teleportToHub)
      .Field("teleportToChoice", &LevelExit::teleportToChoice)
      .Field("proceedToNextLevel", &LevelExit::proceedToNextLevel)
      .Method("LevelCleared", &LevelExit::LevelCleared)
      .Method("LevelCompleted", &LevelExit::LevelCompleted)
      .Method("PortalEntered", &LevelExit::PortalEntered)
      .Method("Proceed", &LevelExit::Proceed);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::LevelExit, "LevelExit")
