#pragma once
// One price line of an upgrade offer: the kind's icon and the amount needed.
#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"

namespace Engine {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Shop {

class ResourcePanelUpgradeUI final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::Image> iconImage;
  Engine::Ref<Engine::Text> neededResourceAmount;

  // The icon, aspect kept; an empty sprite leaves the icon as it was.
  void SetSprite(const std::string& sprite);
  void SetResourceType(Common::ConstantsAndEnums::PickupType type) noexcept { _resourceType = type; }
  void SetNeededAmount(int needed);
  [[nodiscard]] Common::ConstantsAndEnums::PickupType ResourceType() const noexcept { return _resourceType; }

  static void Reflect(Engine::TypeBuilder<ResourcePanelUpgradeUI>& t);

private:
  Common::ConstantsAndEnums::PickupType _resourceType = Common::ConstantsAndEnums::PickupType::None;
};

}  // namespace Gameplay::Shop
