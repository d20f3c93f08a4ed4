#pragma once
// Walks the player from the joystick each physics step. Distances are per physics step, not per
// second: `runningForce` is the step at full deflection and `gravityForce` the fall added to
// every step, so the player keeps falling while it stands still.
#include <glm/glm.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Physics/CharacterController.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Gameplay/Movement/Mover.h"
#include "game/Gameplay/Movement/Rotator.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Player {

class IInputService;

class PlayerMove final : public Engine::Behaviour {
public:
  // Every physics step in which the joystick is deflected (automatic movement pauses on it).
  Engine::Event<> onPlayerMovedByJoystick;
  Engine::Ref<Movement::Mover> mover;
  Engine::Ref<Movement::Rotator> rotator;
  Common::DataStructures::NumberVariables::NumericReference runningForce;
  Common::DataStructures::NumberVariables::NumericReference gravityForce;
  Engine::Ref<Engine::CharacterController> characterController;
  Engine::Ref<Engine::Animator> animator;
  // Once, when the joystick starts to be deflected.
  Engine::CallbackList onControlledByJoystick;

  static inline const int RunningSpeed = Engine::Animator::StringToHash("RunningSpeed");
  static inline const int Stealth = Engine::Animator::StringToHash("Stealth");

  // The ground-plane walk for the joystick: (h, 0, v) scaled by its own length, so the speed grows
  // with the square of the deflection.
  [[nodiscard]] static glm::vec3 ReadJoystick(const IInputService& input);
  // One step along `directionParallelToGround` (scaled by the running force) plus the fall. While
  // the player is dead only the fall is left: neither the joystick nor automatic movement walks
  // or turns a dead player.
  void CharacterMove(glm::vec3 directionParallelToGround);
  void CharacterRotate(glm::vec3 directionParallelToGround);
  // The Player on this object is dead (until its revival).
  [[nodiscard]] bool PlayerDead() const;
  // Re-reads the running force, after an upgrade changed it.
  void LoadForceValue();
  void SetStealth(bool value);
  // Switches the game-wide player input flag.
  void SetPlayerInput(bool value);

  [[nodiscard]] bool controlledByJoystick() const noexcept { return _controlledByJoystick; }
  [[nodiscard]] float cachedForceValue() const noexcept { return _cachedForceValue; }

  static void Reflect(Engine::TypeBuilder<PlayerMove>& t);

protected:
  void Awake() override;
  void FixedUpdate() override;

private:
  IInputService* _inputService = nullptr;
  bool _controlledByJoystick = false;
  float _cachedForceValue = 0.0f;
};

}  // namespace Gameplay::Player
