#pragma once
// Puts a building into the level's list of buildings when it starts and takes it out when it is
// destroyed. The id names the building's root object and points at its centre.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Common/DataStructures/RuntimeSets/TargetID.h"

namespace Engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}

namespace Gameplay::Gathering {

class BuildingListSubscriberUnsubscriber final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::GameObject> buildingRootObject;
  Engine::Ref<Engine::Transform> buildingCenterTransform;
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> buildingsOnLevel;
  Common::ConstantsAndEnums::TargetType targetType = Common::ConstantsAndEnums::TargetType::Building;

  [[nodiscard]] const Common::DataStructures::RuntimeSets::TargetID& targetID() const noexcept { return _targetID; }

  static void Reflect(Engine::TypeBuilder<BuildingListSubscriberUnsubscriber>& t);

protected:
  void Start() override;
  void OnDestroy() override;

private:
  Common::DataStructures::RuntimeSets::TargetID _targetID;
};

}  // namespace Gameplay::Gathering
