/*
 * Starts and stops one particle effect as an animator state is entered and left. The first entry
 * creates the instance from the template under the animator's transform, and later entries and
 * exits act on that stored instance.
 */
#include "game/Gameplay/WeaponSystems/AttackVFXBehaviour.h"

#include "engine/Animation/Animator.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Render/ParticleSystem.h"

namespace Gameplay::WeaponSystems {

void AttackVFXBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  if (!_attackParticlesInstance) {
    const Engine::ParticleSystem* prototype = attackParticles.Get();
    // Without a template the state plays with no effect, and the exit then finds no instance to
    // stop.
    if (!prototype) return;
    _attackParticlesInstance = Engine::Instantiate(*prototype, animator.transform());
  }
  if (Engine::ParticleSystem* particles = _attackParticlesInstance.Get()) particles->Play();
}

void AttackVFXBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
  if (Engine::ParticleSystem* particles = _attackParticlesInstance.Get()) particles->Stop();
}

void AttackVFXBehaviour::Reflect(Engine::TypeBuilder<AttackVFXBehaviour>& t) {
  t.Base<Engine::StateMachineBehaviour>().Field("attackParticles", &AttackVFXBehaviour::attackParticles);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::AttackVFXBehaviour, "AttackVFXBehaviour")
