#pragma once
// The player's picker: resources go to the player's stock (and the per-kind event), hearts heal,
// weapons are equipped; every pickup flashes the player and gives a light vibration.
#include "engine/Core/Object.h"
#include "game/Gameplay/Gathering/Picker.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::Fx {
class DamagedFx;
}
namespace Gameplay::Health {
class Health;
}
namespace Gameplay::WeaponSystems {
class EquipmentPlayer;
}

namespace Gameplay::Gathering {

class PickerPlayer final : public Picker {
public:
  Engine::Ref<Health::Health> health;
  Engine::Ref<Fx::DamagedFx> damagedFx;
  Engine::Ref<WeaponSystems::EquipmentPlayer> equipmentPlayer;

  void PickUp(Pickup& pickup) override;

  static void Reflect(Engine::TypeBuilder<PickerPlayer>& t);
};

}  // namespace Gameplay::Gathering
