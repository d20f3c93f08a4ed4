/*
 * Sets the active state of a hub object once, in Start, from a saved world flag read through the
 * save service.
 */
#include "game/Gameplay/Gathering/LoadHubResource.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Infrastructure/PlayerProgress/ILoadSaveSerice.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::Gathering {

void LoadHubResource::Start() {
  using Common::ConstantsAndEnums::PickupType;
  if (resourceType != PickupType::Wood && resourceType != PickupType::Rock) return;

  auto* loadService =
      Infrastructure::Services::ServiceContext::TryGet<Infrastructure::PlayerProgress::ILoadSaveSerice>();
  // Without the service the object keeps the active state it already has, and only the log tells
  // of it.
  if (!loadService) {
    Engine::Log::Error("LoadHubResource on '" + gameObject()->name() + "' found no save/load service");
    return;
  }
  const auto triggers = loadService->LoadWorldTriggers();
  // The flag is read only here, so a change made later does not show on an object that has already
  // started.
  gameObject()->SetActive(triggers.isFakeForestClear);
}

void LoadHubResource::Reflect(Engine::TypeBuilder<LoadHubResource>& t) {
  t.Base<Engine::Behaviour>().Field("resourceType", &LoadHubResource::resourceType);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::LoadHubResource, "LoadHubResource")
