#pragma once
// A pluggable rule that reshapes incoming damage, set on a Health as a data asset. Health calls it
// for negative offsets only, but every armour also passes non-negative offsets through unchanged,
// so healing is never reshaped whoever calls it.
#include "engine/Content/DataAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Health {

class Armor : public Engine::DataAsset {
public:
  // `incomingHealthOffset` is signed (negative = damage); returns the offset to apply.
  [[nodiscard]] virtual int ReduceIncomingDamage(int incomingHealthOffset) = 0;

  static void Reflect(Engine::TypeBuilder<Armor>& t);
};

}  // namespace Gameplay::Health
