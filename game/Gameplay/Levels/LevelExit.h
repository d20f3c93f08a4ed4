#pragma once
// Where the player goes on leaving a location: once the exit portal has been entered always back to
// the hub; otherwise a completed level offers the choice, a cleared one the next level, and one
// neither cleared nor completed the hub. The events' responses do the teleport.
#include <cstdint>

#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/EnumNames.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Levels {

#define LEVEL_STATE_MEMBERS(MEMBER) \
  MEMBER(None, 0)                   \
  MEMBER(Cleared, 1)                \
  MEMBER(Completed, 2)
enum class LevelState : std::int32_t { LEVEL_STATE_MEMBERS(ENGINE_ENUM_MEMBER) };

class LevelExit final : public Engine::Behaviour {
public:
  Engine::CallbackList teleportToHub;
  Engine::CallbackList teleportToChoice;
  Engine::CallbackList proceedToNextLevel;

  void LevelCleared();
  void LevelCompleted();
  void PortalEntered() { _portalEntered = true; }
  // Raises the chosen event.
  void Proceed();
  // The chosen event, not raised.
  [[nodiscard]] Engine::CallbackList& GetEvent();
  [[nodiscard]] LevelState State() const noexcept { return _levelState; }

  static void Reflect(Engine::TypeBuilder<LevelExit>& t);

private:
  LevelState _levelState = LevelState::None;
  bool _portalEntered = false;
  bool _levelCleared = false;
  bool _levelCompleted = false;
};

}  // namespace Gameplay::Levels

ENGINE_ENUM_NAMES_OF(Gameplay::Levels::LevelState, LEVEL_STATE_MEMBERS)
#undef LEVEL_STATE_MEMBERS
