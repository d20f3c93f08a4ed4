/*
 * Keeps one entry for the building in a shared list from Start to OnDestroy. The id is built once
 * and stored, so removal passes the same id that was added, even if the fields it was made from
 * have changed since.
 */
#include "game/Gameplay/Gathering/BuildingListSubscriberUnsubscriber.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"

namespace Gameplay::Gathering {

void BuildingListSubscriberUnsubscriber::Start() {
  if (!buildingRootObject || !buildingsOnLevel) {
    Engine::Log::Error("BuildingListSubscriberUnsubscriber on '" + gameObject()->name() +
                       "' needs buildingRootObject and buildingsOnLevel");
    return;
  }
  _targetID = Common::DataStructures::RuntimeSets::TargetID(targetType, buildingRootObject->GetInstanceID(),
                                                            buildingCenterTransform.Get());
  buildingsOnLevel->Add(_targetID);
}

void BuildingListSubscriberUnsubscriber::OnDestroy() {
  // The list may be gone before the building, so it is tested again here. The id is tested as
  // well, because Start returns without making one when the root object or the list is not set.
  if (buildingsOnLevel && _targetID) buildingsOnLevel->Remove(_targetID);
}

void BuildingListSubscriberUnsubscriber::Reflect(Engine::TypeBuilder<BuildingListSubscriberUnsubscriber>& t) {
  t.Base<Engine::Behaviour>()
      .Field("buildingRootObject", &BuildingListSubscriberUnsubscriber::buildingRootObject)
      .Field("buildingCenterTransform", &BuildingListSubscriberUnsubscriber::buildingCenterTransform)
      .Field("buildingsOnLevel", &BuildingListSubscriberUnsubscriber::buildingsOnLevel)
      .Field("targetType", &BuildingListSubscriberUnsubscriber::targetType);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::BuildingListSubscriberUnsubscriber, "BuildingListSubscriberUnsubscriber")
