/*
 * Registers the abstract base of the break animations, which adds no reflected fields to those of
 * Behaviour.
 */
#include "game/Gameplay/Gathering/AResourceAnimator.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Gathering {

void AResourceAnimator::Reflect(Engine::TypeBuilder<AResourceAnimator>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::AResourceAnimator, "AResourceAnimator")
