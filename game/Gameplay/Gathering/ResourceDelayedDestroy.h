#pragma once
// After its source breaks and resourceDestroyDelay seconds pass, destroys its own object.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Routine.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Gathering {

class ResourceDelayedDestroy final : public Engine::Behaviour {
public:
  Common::DataStructures::NumberVariables::FloatReference resourceDestroyDelay;  // seconds

  void DestroyDelayed();

  static void Reflect(Engine::TypeBuilder<ResourceDelayedDestroy>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  [[nodiscard]] Engine::Routine DestroyAfterDelay();

  Engine::Subscription _subscription;
};

}  // namespace Gameplay::Gathering
