#pragma once
// Walks the character to currentTarget each physics step and keeps it facing the target. It stops
// within the hit stopping distance while the hit cone sees something actionable, else within the
// kick stopping distance, and announces OnReached each time it arrives.
#include <glm/glm.hpp>

#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Player {
class PlayerMove;
}
namespace Gameplay::Vision {
class VisualInputToAnimationPlayer;
}

namespace Gameplay::Gathering {

class AutoMove : public Engine::Behaviour {
public:
  Engine::Ref<Player::PlayerMove> movement;
  Engine::Ref<Vision::VisualInputToAnimationPlayer> visualInput;
  Common::DataStructures::NumberVariables::FloatReference hitStoppingDistance;   // metres
  Common::DataStructures::NumberVariables::FloatReference kickStoppingDistance;  // metres
  Engine::Ref<Engine::Transform> currentTarget;
  Engine::CallbackList OnReached;

  [[nodiscard]] virtual bool CanMove() const = 0;

  [[nodiscard]] bool reached() const noexcept { return _reached; }
  [[nodiscard]] bool gatheringDelayed() const noexcept { return _gatheringDelayed; }

  static void Reflect(Engine::TypeBuilder<AutoMove>& t);

protected:
  void FixedUpdate() override;
  void OnDisable() override;

  float _relevantStoppingDistance = 0.0f;
  bool _reached = false;
  bool _gatheringDelayed = false;
};

}  // namespace Gameplay::Gathering
