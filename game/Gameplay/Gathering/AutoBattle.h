#pragma once
// Turns the player towards whoever hits it, for one second, unless an enemy is already ahead or
// the thumb steered within the last 0.5 s. Enabled only while turning.
#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Health {
class Health;
}
namespace Gameplay::Movement {
class Rotator;
}
namespace Gameplay::Player {
class PlayerMove;
}
namespace Gameplay::Vision {
class VisualInputToAnimationPlayer;
}

namespace Gameplay::Gathering {

class AutoBattle final : public Engine::Behaviour {
public:
  static constexpr float ReactionPause = 0.5f;  // seconds
  static constexpr float TurnDuration = 1.0f;

  Engine::Ref<Player::PlayerMove> movement;
  Engine::Ref<Health::Health> health;
  Engine::Ref<Movement::Rotator> rotator;
  Engine::Ref<Vision::VisualInputToAnimationPlayer> visualInputToAnimation;

  void TurnToEnemy(Engine::Transform* damageAuthor);
  void DelayAutoGathering();
  void StopGatheringDelay();
  void StopRotation();

  [[nodiscard]] bool reactionDelayed() const noexcept { return _reactionDelayed; }
  [[nodiscard]] glm::vec3 rotationTarget() const noexcept { return _rotationTarget; }

  static void Reflect(Engine::TypeBuilder<AutoBattle>& t);

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

private:
  // A dead player neither turns nor reacts to hits.
  [[nodiscard]] bool PlayerDead() const;
  [[nodiscard]] Engine::Routine Pause();
  [[nodiscard]] Engine::Routine Turn();

  bool _reactionDelayed = false;
  glm::vec3 _rotationTarget{0.0f};
  Engine::RoutineHandle _pause;
  Engine::RoutineHandle _turn;
  Engine::Subscription _joystick;
  Engine::Subscription _damage;
};

}  // namespace Gameplay::Gathering
