#pragma once
// Keeps a fighter facing its target while the target is within closeRadius (the agent only turns
// towards where it walks, and a fighter standing at its minimum distance does not walk).
#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Movement {
class Rotator;
}

namespace Gameplay::Enemies::NPC {

class CloseCombatRotation final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::Transform> searchOrigin;
  Common::DataStructures::NumberVariables::FloatReference closeRadius;
  Engine::Ref<Movement::Rotator> rotator;

  void Follow(Engine::Transform* target);
  void StopFollow();
  [[nodiscard]] Engine::Transform* Target() const { return _followTarget.Get(); }

  static void Reflect(Engine::TypeBuilder<CloseCombatRotation>& t);

protected:
  void Update() override;

private:
  Engine::Ref<Engine::Transform> _followTarget;
};

// The direction from `from` to `to` on the ground plane, normalised; zero when they stand on one
// vertical.
[[nodiscard]] glm::vec3 FlatDirection(glm::vec3 from, glm::vec3 to);

}  // namespace Gameplay::Enemies::NPC
