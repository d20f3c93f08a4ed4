#pragma once
// Armour that takes a fixed number of points off each hit, but never below one point of damage:
// -10 with damageReduce 3 gives -7, -2 with damageReduce 3 gives -1.
#include "game/Common/DataStructures/NumberVariables/IntReference.h"
#include "game/Gameplay/Health/Armor.h"

namespace Gameplay::Health {

class ArmorSubtracting final : public Armor {
public:
  Common::DataStructures::NumberVariables::IntReference damageReduce;

  [[nodiscard]] int ReduceIncomingDamage(int incomingHealthOffset) override;

  static void Reflect(Engine::TypeBuilder<ArmorSubtracting>& t);
};

}  // namespace Gameplay::Health
