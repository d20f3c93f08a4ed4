/*
 * Keeps a resource's target id in a shared runtime list while the resource can be gathered. Awake
 * builds the id, enabling adds it, and disabling or the DestroyResource event of the
 * ResourceSource on the same object removes it. The list is a designer-set reference, and without
 * one both operations do nothing.
 */
#include "game/Gameplay/Gathering/ResourceSubscribeUnsubscriber.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Gathering/ResourceSource.h"

namespace Gameplay::Gathering {

void ResourceSubscribeUnsubscriber::Awake() {
  // One id for the whole life: the list finds it again by identity.
  _targetID = Common::DataStructures::RuntimeSets::TargetID(resourceType, gameObject()->GetInstanceID(), transform());
  // The id is built before this lookup, so an object without a source is still listed while
  // enabled; it just is not removed by a break.
  auto* source = GetComponent<ResourceSource>();
  if (!source) {
    Engine::Log::Error("ResourceSubscribeUnsubscriber on '" + gameObject()->name() + "' found no ResourceSource");
    return;
  }
  _subscription = source->DestroyResource.Subscribe([this] { UnsubscribeResourceFromGlobalList(); });
}

void ResourceSubscribeUnsubscriber::OnEnable() {
  SubscribeResourceToGlobalList();
}
// On the first activation this follows OnEnable, so Add is handed the same id a second time.
void ResourceSubscribeUnsubscriber::Start() {
  SubscribeResourceToGlobalList();
}
// After a break the id has already been taken out, so Remove can be asked for one that is gone.
void ResourceSubscribeUnsubscriber::OnDisable() {
  UnsubscribeResourceFromGlobalList();
}

void ResourceSubscribeUnsubscriber::SubscribeResourceToGlobalList() {
  if (levelResourceSourcesRemaining && _targetID) levelResourceSourcesRemaining->Add(_targetID);
}

void ResourceSubscribeUnsubscriber::UnsubscribeResourceFromGlobalList() {
  if (levelResourceSourcesRemaining && _targetID) levelResourceSourcesRemaining->Remove(_targetID);
}

void ResourceSubscribeUnsubscriber::Reflect(Engine::TypeBuilder<ResourceSubscribeUnsubscriber>& t) {
  t.Base<Engine::Behaviour>()
      .Field("resourceType", &ResourceSubscribeUnsubscriber::resourceType)
      .Field("levelResourceSourcesRemaining", &ResourceSubscribeUnsubscriber::levelResourceSourcesRemaining)
      .Method("SubscribeResourceToGlobalList", &ResourceSubscribeUnsubscriber::SubscribeResourceToGlobalList);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::ResourceSubscribeUnsubscriber, "ResourceSubscribeUnsubscriber")
