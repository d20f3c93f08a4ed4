/*
 * Registers this armour under the Armor base; it reflects no fields, so an asset has nothing to
 * set.
 */
#include "game/Gameplay/Health/ArmorReduceDamageToOne.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Health {

void ArmorReduceDamageToOne::Reflect(Engine::TypeBuilder<ArmorReduceDamageToOne>& t) {
  t.Base<Armor>();
}

}  // namespace Gameplay::Health

ENGINE_REGISTER_TYPE(Gameplay::Health::ArmorReduceDamageToOne, "ArmorReduceDamageToOne")
