/*
 * Answers a pickup handed over by Picker with a glow, a heal if its kind is Health, and hiding.
 */
#include "game/Gameplay/Gathering/PickerNPC.h"

#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Fx/DamagedFx.h"
#include "game/Gameplay/Gathering/Pickup.h"
#include "game/Gameplay/Health/Health.h"

namespace Gameplay::Gathering {

void PickerNPC::PickUp(Pickup& pickup) {
  if (Fx::DamagedFx* fx = damagedFx.Get()) fx->DamageGlow(transform());
  // The amount is a percentage: 25 is passed on as 0.25.
  if (pickup.pickupType == Common::ConstantsAndEnums::PickupType::Health)
    if (Health::Health* h = health.Get())
      h->AddHealthByPercentage(static_cast<float>(pickup.GetAmount()) / 100.0f, transform());
  // Hiding disables the pickup's core collider, so later searches do not hand the same pickup over
  // again.
  pickup.HidePickup();
}

void PickerNPC::Reflect(Engine::TypeBuilder<PickerNPC>& t) {
  t.Base<Picker>().Field("health", &PickerNPC::health).Field("damagedFx", &PickerNPC::damagedFx);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::PickerNPC, "PickerNPC")
