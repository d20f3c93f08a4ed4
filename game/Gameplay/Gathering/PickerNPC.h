#pragma once
// A villager's picker: it only consumes. Hearts heal the villager; nothing reaches the player's
// stock and no event is raised.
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

namespace Gameplay::Gathering {

class PickerNPC final : public Picker {
public:
  Engine::Ref<Health::Health> health;
  Engine::Ref<Fx::DamagedFx> damagedFx;

  void PickUp(Pickup& pickup) override;

  static void Reflect(Engine::TypeBuilder<PickerNPC>& t);
};

}  // namespace Gameplay::Gathering
