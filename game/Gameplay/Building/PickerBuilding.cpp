/*
 * Turns a pickup that reaches a construction site into a delivery, passing its kind, its amount
 * and the pickup itself to the site.
 */
#include "game/Gameplay/Building/PickerBuilding.h"

#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Building/BuildingConstruction.h"
#include "game/Gameplay/Gathering/Pickup.h"

namespace Gameplay::Building {

void PickerBuilding::PickUp(Gathering::Pickup& pickup) {
  // Kind and amount are read first, so nothing that hiding the pickup or its event's listeners do
  // to it can alter what is delivered.
  const auto kind = pickup.pickupType;
  const int amount = pickup.GetAmount();
  pickup.HidePickup();
  pickup.PickupEventInvoke();
  if (BuildingConstruction* site = buildingConstruction.Get()) site->Deliver(kind, amount, &pickup);
}

void PickerBuilding::Reflect(Engine::TypeBuilder<PickerBuilding>& t) {
  t.Base<Gathering::Picker>().Field("buildingConstruction", &PickerBuilding::buildingConstruction);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::PickerBuilding, "PickerBuilding")
