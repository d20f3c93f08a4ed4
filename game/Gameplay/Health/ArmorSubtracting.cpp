#include "game/Gameplay/Health/ArmorSubtracting.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Health {

int ArmorSubtracting::ReduceIncomingDamage(int incomingHealthOffset) {
  if (incomingHealthOffset >= 0) return incomingHealthOffset;
  // Wide sum: a huge reduce or a huge hit must not wrap round into the wrong sign.
  const std::int64_t reduced = static_cast<std::int64_t>(incomingHealthOffset) + damageReduce.Value();
  const std::int64_t clamped = std::clamp<std::int64_t>(reduced, std::numeric_limits<int>::min(), -1);
  return static_cast<int>(clamped);
}

void ArmorSubtracting::Reflect(Engine::TypeBuilder<ArmorSubtracting>& t) {
  t.Base<Armor>().Field("damageReduce", &ArmorSubtracting::damageReduce);
}

}  // namespace Gameplay::Health

ENGINE_REGISTER_TYPE(Gameplay::Health::ArmorSubtracting, "ArmorSubtracting")
