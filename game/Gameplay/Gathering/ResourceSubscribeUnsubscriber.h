#pragma once
// Keeps its source in the level's list of resource sources left (what automatic gathering
// chooses from) while it is enabled: added when it starts and on every enable, removed when it is
// disabled and at once when the source breaks.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Common/DataStructures/RuntimeSets/TargetID.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}

namespace Gameplay::Gathering {

class ResourceSubscribeUnsubscriber final : public Engine::Behaviour {
public:
  Common::ConstantsAndEnums::TargetType resourceType = Common::ConstantsAndEnums::TargetType::Rock;
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> levelResourceSourcesRemaining;

  // Adds the source to the list again.
  void SubscribeResourceToGlobalList();
  void UnsubscribeResourceFromGlobalList();

  [[nodiscard]] const Common::DataStructures::RuntimeSets::TargetID& targetID() const noexcept { return _targetID; }

  static void Reflect(Engine::TypeBuilder<ResourceSubscribeUnsubscriber>& t);

protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

private:
  Common::DataStructures::RuntimeSets::TargetID _targetID;
  Engine::Subscription _subscription;
};

}  // namespace Gameplay::Gathering
