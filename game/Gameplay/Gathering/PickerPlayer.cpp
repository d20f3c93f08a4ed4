/*
 * Turns one pickup into its effect on the player. PickUp first reads kind, amount and event, then
 * hides the pickup and branches on the kind: resources are credited through ResourcesManager,
 * Health heals, and a weapon is read from the pickup's visual and equipped. The vibration and the
 * pickup's own callbacks follow for every kind, after its effect.
 */
#include "game/Gameplay/Gathering/PickerPlayer.h"

#include <fmt/format.h>

#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/ConstantsAndEnums/MyHapticTypes.h"
#include "game/Gameplay/Fx/DamagedFx.h"
#include "game/Gameplay/Gathering/Pickup.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Harbinvale/MyVibration.h"

namespace Gameplay::Gathering {

using Common::ConstantsAndEnums::PickupType;
using Common::ConstantsAndEnums::WeaponType;

void PickerPlayer::PickUp(Pickup& pickup) {
  const PickupType kind = pickup.pickupType;
  const int amount = pickup.GetAmount();
  Common::GameEvents::GameEvent* resourceEvent = pickup.GetPickupEvent();
  // Hidden before any effect is applied, so the core collider is already off when the events and
  // callbacks below run.
  pickup.HidePickup();
  if (Fx::DamagedFx* fx = damagedFx.Get()) fx->DamageGlow(transform());

  switch (kind) {
    case PickupType::Wood:
    case PickupType::Rock:
    case PickupType::Bone:
    case PickupType::Skull:
    case PickupType::Gem:
    case PickupType::DinoEgg:
      // The event is handed over with the credit instead of being raised here; it is null when the
      // pickup has none set.
      ResourcesManager::IncreaseResourceCounter(kind, amount, resourceEvent);
      Engine::Log::Debug([&] {
        return fmt::format("Pickup credited: {} {:+} (now {})", Engine::EnumToString(kind), amount,
                           ResourcesManager::GetResourceAmount(kind));
      });
      break;
    case PickupType::Health:
      // The cast comes before the division because 30 / 100 in integers would be 0 instead of 0.3.
      if (Health::Health* h = health.Get()) h->AddHealthByPercentage(static_cast<float>(amount) / 100.0f, transform());
      break;
    case PickupType::Weapon: {
      // This is the visual's template, not the instance shown in the world, so HidePickup
      // releasing that instance does not affect it.
      const Engine::GameObject* visual = pickup.GetVisual();
      const WeaponSystems::Weapon* weapon = visual ? visual->GetComponent<WeaponSystems::Weapon>() : nullptr;
      WeaponSystems::EquipmentPlayer* equipment = equipmentPlayer.Get();
      if (weapon && equipment) {
        if (weapon->weaponType == WeaponType::Pickaxe)
          equipment->EquipPickaxe(weapon->weaponId);
        else if (weapon->weaponType == WeaponType::Weapon)
          equipment->EquipWeapon(weapon->weaponId, false);
      }
      break;
    }
    default:
      break;  // buffs and empty pickups carry nothing more
  }

  Harbinvale::MyVibration::Haptic(Common::ConstantsAndEnums::MyHapticTypes::LightImpact);
  pickup.PickupEventInvoke();
}

void PickerPlayer::Reflect(Engine::TypeBuilder<PickerPlayer>& t) {
  t.Base<Picker>()
      .Field("health", &PickerPlayer::health)
      .Field("damagedFx", &PickerPlayer::damagedFx)
      .Field("equipmentPlayer", &PickerPlayer::equipmentPlayer);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::PickerPlayer, "PickerPlayer")
