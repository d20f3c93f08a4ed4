/*
 * Fills the icon and the amount label of one price line; either element may be missing, and its
 * setter then does nothing.
 */
#include "game/Gameplay/Shop/ResourcePanelUpgradeUI.h"

#include "engine/Reflection/Reflection.h"
#include "engine/UI/Graphics.h"

namespace Gameplay::Shop {

void ResourcePanelUpgradeUI::SetSprite(const std::string& sprite) {
  Engine::Image* icon = iconImage.Get();
  if (!icon || sprite.empty()) return;
  icon->sprite = sprite;
  // Set along with the sprite so that the image is not stretched to the shape of its rectangle.
  icon->preserveAspect = true;
}

void ResourcePanelUpgradeUI::SetNeededAmount(int needed) {
  if (Engine::Text* label = neededResourceAmount.Get()) label->SetText(std::to_string(needed));
}

// The resource type is not a registered field, so a line reports None until SetResourceType is
// called on it.
void ResourcePanelUpgradeUI::Reflect(Engine::TypeBuilder<ResourcePanelUpgradeUI>& t) {
  t.Base<Engine::Behaviour>()
      .Field("iconImage", &ResourcePanelUpgradeUI::iconImage)
      .Field("neededResourceAmount", &ResourcePanelUpgradeUI::neededResourceAmount);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::ResourcePanelUpgradeUI, "ResourcePanelUpgradeUI")
