/*
 * Registers the abstract base of the break particles, which adds no reflected fields to those of
 * Behaviour.
 */
#include "game/Gameplay/Gathering/AResourceParticles.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Gathering {

void AResourceParticles::Reflect(Engine::TypeBuilder<AResourceParticles>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::AResourceParticles, "AResourceParticles")
