#pragma once
// A tree or rock of the hub that stands in for the forest until the forest is cleared: when it
// starts, a Wood or Rock one shows only once the world flag isFakeForestClear is set. Other kinds
// are left as they are.
#include "engine/Core/Behaviour.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Gathering {

class LoadHubResource final : public Engine::Behaviour {
public:
  Common::ConstantsAndEnums::PickupType resourceType = Common::ConstantsAndEnums::PickupType::Wood;

  static void Reflect(Engine::TypeBuilder<LoadHubResource>& t);

protected:
  void Start() override;
};

}  // namespace Gameplay::Gathering
