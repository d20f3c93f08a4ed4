#pragma once
// A villager's walk from one resource source to the next: after npcGatheringDelay seconds it picks
// the closest source left on the level and walks up to it; the gathering itself is its vision and
// animator's. With no source left it raises OnAllResourcesGathered.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class NavMeshAgent;
class Routine;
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

namespace Gameplay::Enemies::NPC {

class AutoGatheringNPC final : public Engine::Behaviour {
public:
  Engine::Event<> OnAllResourcesGathered;

  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> levelResourceSourcesRemaining;
  Common::DataStructures::NumberVariables::FloatReference npcGatheringDelay;
  Engine::Ref<Engine::NavMeshAgent> navMeshAgent;
  Engine::Ref<Movement::Rotator> rotator;
  Common::DataStructures::NumberVariables::FloatReference stoppingDistance;

  [[nodiscard]] Engine::Transform* CurrentTarget() const { return _currentTarget.Get(); }

  static void Reflect(Engine::TypeBuilder<AutoGatheringNPC>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  void MoveToTarget();
  [[nodiscard]] Engine::Routine FindClosestTargetAfterDelay();

  Engine::Ref<Engine::Transform> _currentTarget;
  Engine::RoutineHandle _delay;
};

}  // namespace Gameplay::Enemies::NPC
