/*
 * Sets the before-construction state in Awake and leaves it through ShowAfterBuilt, which is
 * reached from Awake when there is no site, from the site's finish event, or from Start when the
 * building already stands.
 */
#include "game/Gameplay/Shop/ShopUI.h"

#include <iostream>

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Building/BuildingConstruction.h"
#include "game/Gameplay/Levels/WorldProgress.h"

namespace Gameplay::Shop {

void ShopUI::Awake() {
  Building::BuildingConstruction* site = buildingConstruction.Get();
  if (!site) {
    ShowAfterBuilt();
    return;
  }
  for (const auto& object : showAfterBuilt)
    if (Engine::GameObject* shown = object.Get()) shown->SetActive(false);
  // Set explicitly so the starting state does not depend on how the objects were saved in the
  // scene.
  for (const auto& object : hideAfterBuilt)
    if (Engine::GameObject* shown = object.Get()) shown->SetActive(true);
  Engine::Ref<ShopUI> self(this);
  _finished = site->OnConstructionFinish.Subscribe([self] {
    if (self) self->ShowAfterBuilt();
  });
}

// Runs after Awake has set the unbuilt state, and replaces it for a building finished earlier, for
// which the counter does not wait for the finish event.
void ShopUI::Start() {
  if (buildingConstruction && Levels::WorldProgress::Get().WorldTriggers().IsBuildingConstructed(buildingType))
    ShowAfterBuilt();
}

// The show list must be complete: a missing entry ends the switch there, with earlier entries
// already shown and the hide list untouched. Missing entries in the hide list are skipped.
void ShopUI::ShowAfterBuilt() {
  for (const auto& object : showAfterBuilt) {
    Engine::GameObject* shown = object.Get();
    if (!shown) {
      std::cout << "ShopUI on " << gameObject()->name() << ": an object to show after construction is missing\n";
      return;
    }
    shown->SetActive(true);
  }
  for (const auto& object : hideAfterBuilt)
    if (Engine::GameObject* hidden = object.Get()) hidden->SetActive(false);
}

void ShopUI::Reflect(Engine::TypeBuilder<ShopUI>& t) {
  t.Base<Engine::Behaviour>()
      .Field("buildingConstruction", &ShopUI::buildingConstruction)
      .Field("buildingType", &ShopUI::buildingType)
      .Field("showAfterBuilt", &ShopUI::showAfterBuilt)
      .Field("hideAfterBuilt", &ShopUI::hideAfterBuilt)
      .Method("ShowAfterBuilt", &ShopUI::ShowAfterBuilt);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::ShopUI, "ShopUI")
