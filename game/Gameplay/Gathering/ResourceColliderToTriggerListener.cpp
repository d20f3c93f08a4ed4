/*
 * Stops a breaking source from blocking, in answer to the MakeCollidersTriggers event of the
 * ResourceSource on the same object. The handler has no routine and no delay, so its changes are
 * in place before the source goes on to its animation, its puff and DestroyResource. Awake makes
 * the subscription, and without a source it logs an error and leaves the component idle.
 */
#include "game/Gameplay/Gathering/ResourceColliderToTriggerListener.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Navigation/NavMeshObstacle.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Gameplay/Gathering/ResourceSource.h"

namespace Gameplay::Gathering {

void ResourceColliderToTriggerListener::Awake() {
  auto* source = GetComponent<ResourceSource>();
  if (!source) {
    Engine::Log::Error("ResourceColliderToTriggerListener on '" + gameObject()->name() + "' found no ResourceSource");
    return;
  }
  _subscription = source->MakeCollidersTriggers.Subscribe([this] { MakeCollidersTriggers(); });
}

// Each step sets a fixed state instead of toggling one, so a second call gives the same result.
void ResourceColliderToTriggerListener::MakeCollidersTriggers() {
  for (const auto& collider : colliders) {
    if (!collider) continue;
    collider->SetIsTrigger(true);
    // The layer is set on the collider's own object, which need not be the one holding this
    // component.
    collider->gameObject()->SetLayer(Common::ConstantsAndEnums::Layers::Default.index);
  }
  if (obstacle) obstacle->SetEnabled(false);
}

void ResourceColliderToTriggerListener::Reflect(Engine::TypeBuilder<ResourceColliderToTriggerListener>& t) {
  t.Base<Engine::Behaviour>()
      .Field("colliders", &ResourceColliderToTriggerListener::colliders)
      .Field("obstacle", &ResourceColliderToTriggerListener::obstacle)
      .Method("MakeCollidersTriggers", &ResourceColliderToTriggerListener::MakeCollidersTriggers);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::ResourceColliderToTriggerListener, "ResourceColliderToTriggerListener")
