#pragma once
// The older chase: every physics step it runs at the closest living player within huntingRadius
// and gives up once that player is attentionRadiusIncreaseWhenSeeingPray beyond it.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class NavMeshAgent;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}
namespace Gameplay::Movement {
class Rotator;
}

namespace Gameplay::Enemies::AI {

class Hunting final : public Engine::Behaviour {
public:
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> playersAlive;
  Common::DataStructures::NumberVariables::FloatReference huntingRadius;
  Common::DataStructures::NumberVariables::FloatReference attentionRadiusIncreaseWhenSeeingPray;
  Engine::Ref<Engine::Transform> visionOrigin;
  Engine::Ref<Engine::NavMeshAgent> navMeshAgent;
  Common::DataStructures::NumberVariables::FloatReference runningSpeed;
  Engine::Ref<Movement::Rotator> rotator;

  [[nodiscard]] bool IsHunting() const { return static_cast<bool>(_currentTarget); }
  void StopFollowing();

  static void Reflect(Engine::TypeBuilder<Hunting>& t);

protected:
  void FixedUpdate() override;
  void OnDisable() override;

private:
  void FollowTarget();
  void SlowStop();
  [[nodiscard]] Engine::Transform* Origin() const;

  Engine::Ref<Engine::Transform> _currentTarget;
};

}  // namespace Gameplay::Enemies::AI
