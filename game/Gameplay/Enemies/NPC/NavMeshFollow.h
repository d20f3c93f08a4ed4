/*
 * Offers Follow and StopFollow as the switch for the steering done in Update. The target is the
 * only state kept between frames; speed and distance come from the public fields.
 */
#pragma once
// Runs after a target on the navigation mesh and stops within minDistance of it.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class NavMeshAgent;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::NPC {

class NavMeshFollow final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::NavMeshAgent> navMeshAgent;
  // The distance to the target is measured from here, or from the component's own transform when
  // unset.
  Engine::Ref<Engine::Transform> searchOrigin;
  Common::DataStructures::NumberVariables::FloatReference followSpeed;
  Common::DataStructures::NumberVariables::FloatReference minDistance;

  void Follow(Engine::Transform* target);
  void StopFollow();
  // Still returns the target while the creature stands within minDistance of it; PlayerNotReached
  // tells the two cases apart.
  [[nodiscard]] Engine::Transform* FollowsPlayer() const { return _followTarget.Get(); }
  [[nodiscard]] bool PlayerNotReached(const Engine::Transform& target) const;

  static void Reflect(Engine::TypeBuilder<NavMeshFollow>& t);

protected:
  void Update() override;

private:
  void ClearPath();
  Engine::Ref<Engine::Transform> _followTarget;
};

}  // namespace Gameplay::Enemies::NPC
