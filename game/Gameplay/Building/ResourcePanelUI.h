#pragma once
// One resource line over a construction site: the kind's icon, what has been delivered of it and
// what the whole building needs of it. It follows the site found in its parents and removes itself
// once nothing more of its kind is needed (or the site is finished).
#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"

namespace Engine {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Building {

class BuildingConstruction;

class ResourcePanelUI final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::Image> iconImage;
  Engine::Ref<Engine::Text> currentResourceAmount;
  Engine::Ref<Engine::Text> neededResourceAmount;

  // The icon, aspect kept; an empty sprite leaves the icon as it was.
  void SetSprite(const std::string& sprite);
  void SetResourceType(Common::ConstantsAndEnums::PickupType type) noexcept { _resourceType = type; }
  [[nodiscard]] Common::ConstantsAndEnums::PickupType ResourceType() const noexcept { return _resourceType; }
  void UpdateUI();
  void DestroySelf();

  static void Reflect(Engine::TypeBuilder<ResourcePanelUI>& t);

protected:
  void Start() override;
  void OnDestroy() override;

private:
  Common::ConstantsAndEnums::PickupType _resourceType = Common::ConstantsAndEnums::PickupType::None;
  Engine::Ref<BuildingConstruction> _buildingConstruction;
  Engine::Subscription _updated, _finished;
  bool _destroying = false;
};

}  // namespace Gameplay::Building
