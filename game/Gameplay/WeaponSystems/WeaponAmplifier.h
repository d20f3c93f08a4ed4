#pragma once
// Sits next to a hit scanner and applies the active weapon amplification (the Rampage buff puts
// one here while it lasts). With no amplification every answer is the unamplified one.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::WeaponSystems {

class WeaponAmplification;

class WeaponAmplifier final : public Engine::Behaviour {
public:
  Engine::Ref<WeaponAmplification> amplification;

  // Added to the weapon's damage: the extra damage while that part is on, else 0.
  [[nodiscard]] int DamageAmplification() const;
  // Replaces (does not add to) the weapon's chance, in percent, while that part is on.
  [[nodiscard]] float CriticalChanceAmplification(float preAmplifiedValue) const;
  [[nodiscard]] bool ArmorIgnoranceAmplification(bool preAmplifiedStatus) const;

  static void Reflect(Engine::TypeBuilder<WeaponAmplifier>& t);
};

}  // namespace Gameplay::WeaponSystems
