/*
 * Registers the abstract movement strategy for reflection; it adds no fields of its own.
 */
#include "game/Gameplay/Movement/Mover.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Movement {

void Mover::Reflect(Engine::TypeBuilder<Mover>& t) {
  t.Base<Engine::DataAsset>();
}

}  // namespace Gameplay::Movement

ENGINE_REGISTER_TYPE(Gameplay::Movement::Mover, "Mover")
