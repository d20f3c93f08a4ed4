#pragma once
// After its source breaks and colliderDisableDelay seconds pass, switches every listed collider
// off (the fallen trunk stays a trigger until then, so it can still hurt what it lands on).
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Gathering {

class ResourceColliderDisablerDelayedListener final : public Engine::Behaviour {
public:
  std::vector<Engine::Ref<Engine::Collider>> colliders;
  Common::DataStructures::NumberVariables::FloatReference colliderDisableDelay;  // seconds

  void DisableCollidersDelayed();

  static void Reflect(Engine::TypeBuilder<ResourceColliderDisablerDelayedListener>& t);

protected:
  void Awake() override;

private:
  [[nodiscard]] Engine::Routine DisableAfterDelay();

  Engine::Subscription _subscription;
};

}  // namespace Gameplay::Gathering
