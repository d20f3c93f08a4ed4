#pragma once
// The panel of a construction site: one resource line (ResourcePanelUI) per kind the building
// still needs, created when it starts and stacked downwards from the first line's place; each
// line drops out when its kind is paid and the rest close up. The panel is shown while it is
// enabled and, with followZone, only while the player stands in the site's zone.
#include <string>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"

namespace Engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Building {

class BuildingConstruction;
class ResourcePanelUI;

class ConstructionUI final : public Engine::Behaviour {
public:
  Engine::Ref<BuildingConstruction> buildingConstruction;
  Engine::Ref<Engine::Transform> verticalResourceGroup;
  Engine::Ref<Engine::GameObject> resourceUiPanel;
  std::string woodIcon, rockIcon, boneIcon, dinoEggIcon;
  bool followZone = true;
  float lineSpacing = 6.0f;  // pixels between stacked lines

  // The kinds of the lines still shown, in the order they were created.
  [[nodiscard]] std::vector<Common::ConstantsAndEnums::PickupType> ShownKinds() const;
  [[nodiscard]] bool IsShown() const;

  static void Reflect(Engine::TypeBuilder<ConstructionUI>& t);

protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

private:
  [[nodiscard]] std::string IconOf(Common::ConstantsAndEnums::PickupType type) const;
  void Show(bool shown);
  void Stack();

  std::vector<Engine::Ref<ResourcePanelUI>> _panels;
  std::vector<Common::ConstantsAndEnums::PickupType> _resourceTypes;
  float _firstLineY = 0.0f;
};

}  // namespace Gameplay::Building
