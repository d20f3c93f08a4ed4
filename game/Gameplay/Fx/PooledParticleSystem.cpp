#include "game/Gameplay/Fx/PooledParticleSystem.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/ParticleSystem.h"

namespace Gameplay::Fx {

void PooledParticleSystem::OnEnable() {
  if (!particleSystem) particleSystem = GetComponent<Engine::ParticleSystem>();
  _justEnabled = true;
}

void PooledParticleSystem::LateUpdate() {
  if (_justEnabled) {
    _justEnabled = false;
    return;
  }
  // A looping effect never ends by itself: its user stops it, and then it returns too.
  if (!particleSystem || !particleSystem->IsAlive()) gameObject()->SetActive(false);
}

void PooledParticleSystem::Reflect(Engine::TypeBuilder<PooledParticleSystem>& t) {
  t.Base<Engine::Behaviour>().Field("particleSystem", &PooledParticleSystem::particleSystem);
}

}  // namespace Gameplay::Fx

ENGINE_REGISTER_TYPE(Gameplay::Fx::PooledParticleSystem, "PooledParticleSystem")
