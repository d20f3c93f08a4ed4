#pragma once
// Armour that turns every hit into exactly one point of damage (and, through Health's critical
// rule, makes it impossible to crit).
#include "game/Gameplay/Health/Armor.h"

namespace Gameplay::Health {

class ArmorReduceDamageToOne final : public Armor {
public:
  [[nodiscard]] int ReduceIncomingDamage(int incomingHealthOffset) override {
    return incomingHealthOffset < 0 ? -1 : incomingHealthOffset;
  }

  static void Reflect(Engine::TypeBuilder<ArmorReduceDamageToOne>& t);
};

}  // namespace Gameplay::Health
