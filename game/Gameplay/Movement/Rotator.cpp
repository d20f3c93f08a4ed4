/*
 * Registers the abstract turning strategy for reflection; it adds no fields of its own.
 */
#include "game/Gameplay/Movement/Rotator.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Movement {

void Rotator::Reflect(Engine::TypeBuilder<Rotator>& t) {
  t.Base<Engine::DataAsset>();
}

}  // namespace Gameplay::Movement

ENGINE_REGISTER_TYPE(Gameplay::Movement::Rotator, "Rotator")
