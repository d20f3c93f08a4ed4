/*
 * Swaps a resource's models once its source breaks. Awake finds the ResourceSource on the same
 * object and subscribes SwitchToDestroyed to its DestroyResource event; OnDestroy ends that
 * subscription. The switch is also registered by name, so it can run without the event.
 */
#include "game/Gameplay/Gathering/ResourceVisualSwitch.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Gathering/ResourceSource.h"

namespace Gameplay::Gathering {

void ResourceVisualSwitch::Awake() {
  auto* source = GetComponent<ResourceSource>();
  if (!source) {
    Engine::Log::Error("ResourceVisualSwitch on '" + gameObject()->name() + "' found no ResourceSource");
    return;
  }
  _subscription = source->DestroyResource.Subscribe([this] { SwitchToDestroyed(); });
}

void ResourceVisualSwitch::OnDestroy() {
  // The subscribed lambda holds a raw this, so the subscription must not outlive the component.
  _subscription.Reset();
}

void ResourceVisualSwitch::SwitchToDestroyed() {
  // Each reference is tested separately, so an unassigned one skips only its own step.
  if (whole) whole->SetActive(false);
  if (destroyed) destroyed->SetActive(true);
  if (searchTarget) Engine::Destroy(searchTarget.Get());
}

void ResourceVisualSwitch::Reflect(Engine::TypeBuilder<ResourceVisualSwitch>& t) {
  t.Base<Engine::Behaviour>()
      .Field("whole", &ResourceVisualSwitch::whole)
      .Field("destroyed", &ResourceVisualSwitch::destroyed)
      .Field("searchTarget", &ResourceVisualSwitch::searchTarget)
      .Method("SwitchToDestroyed", &ResourceVisualSwitch::SwitchToDestroyed);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::ResourceVisualSwitch, "ResourceVisualSwitch")
