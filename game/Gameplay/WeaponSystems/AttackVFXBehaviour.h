#pragma once
// On an attack state: plays a particle effect under the animator while the state plays. The
// effect is created the first time and kept for later entries.
#include "engine/Animation/StateMachineBehaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class ParticleSystem;
}

namespace Gameplay::WeaponSystems {

class AttackVFXBehaviour final : public Engine::StateMachineBehaviour {
public:
  Engine::Ref<Engine::ParticleSystem> attackParticles;  // the template

  void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

  [[nodiscard]] Engine::ParticleSystem* instance() const noexcept { return _attackParticlesInstance.Get(); }

  static void Reflect(Engine::TypeBuilder<AttackVFXBehaviour>& t);

private:
  Engine::Ref<Engine::ParticleSystem> _attackParticlesInstance;
};

}  // namespace Gameplay::WeaponSystems
