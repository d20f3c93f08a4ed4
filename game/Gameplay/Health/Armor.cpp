/*
 * Registers the armour base with reflection, so that concrete armours can name it as theirs.
 */
#include "game/Gameplay/Health/Armor.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Health {

void Armor::Reflect(Engine::TypeBuilder<Armor>& t) {
  t.Base<Engine::DataAsset>();
}

}  // namespace Gameplay::Health

ENGINE_REGISTER_TYPE(Gameplay::Health::Armor, "Armor")
