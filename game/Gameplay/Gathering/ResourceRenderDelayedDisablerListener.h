/*
 * Declares a listener that holds its subscription from Awake to OnDestroy and hides renderers
 * through a delayed routine.
 */
#pragma once
// After its source breaks and resourceRenderersDisableDelay seconds pass, hides every listed
// renderer.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Gathering {

class ResourceRenderDelayedDisablerListener final : public Engine::Behaviour {
public:
  // Entries may be null; they are passed over when the delay ends.
  std::vector<Engine::Ref<Engine::Renderer>> renderers;
  Common::DataStructures::NumberVariables::FloatReference resourceRenderersDisableDelay;  // seconds

  // Starts the wait and returns at once. Each call on an active object starts a routine of its
  // own.
  void DisableRenderersDelayed();

  static void Reflect(Engine::TypeBuilder<ResourceRenderDelayedDisablerListener>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  [[nodiscard]] Engine::Routine DisableAfterDelay();

  Engine::Subscription _subscription;
};

}  // namespace Gameplay::Gathering
