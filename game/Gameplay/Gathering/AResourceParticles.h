#pragma once
// The puff of a broken resource source. The source runs the returned routine on itself, so the
// puff is dropped if the source's object goes away first.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Routine.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Gathering {

class AResourceParticles : public Engine::Behaviour {
public:
  [[nodiscard]] virtual Engine::Routine SpawnParticlesAfterDelay() = 0;

  static void Reflect(Engine::TypeBuilder<AResourceParticles>& t);
};

}  // namespace Gameplay::Gathering
