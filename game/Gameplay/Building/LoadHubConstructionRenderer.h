#pragma once
// Switches a site's construction renderers (scaffolding, the marked ground) on and off; turning
// them on tells its listeners. The delayed form waits its configured seconds first.
#include <vector>

#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Building {

class LoadHubConstructionRenderer final : public Engine::Behaviour {
public:
  std::vector<Engine::Ref<Engine::MeshRenderer>> constructionRenderers;
  Common::DataStructures::NumberVariables::FloatReference rendererActivationDelay;
  Engine::CallbackList constructionRendererActivated;

  void ActivateConstructionRendererDelayed();
  void ToggleConstructionRenderer(bool on);

  static void Reflect(Engine::TypeBuilder<LoadHubConstructionRenderer>& t);

private:
  [[nodiscard]] Engine::Routine ActivateLater();
};

}  // namespace Gameplay::Building
