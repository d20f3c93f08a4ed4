#pragma once
// Dust at the foot that touches the ground; each foot's particle copy is made on first use and
// played again after that.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
class ParticleSystem;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::TRex {

class TRexBoneReferences;
class TRexEventReferences;

class TRexStepsParticles final : public Engine::Behaviour {
public:
  Engine::Ref<TRexBoneReferences> trexBones;
  Engine::Ref<Engine::ParticleSystem> stepParticles;  // template
  Engine::Ref<TRexEventReferences> eventReferences;

  void StepLeft();
  void StepRight();

  static void Reflect(Engine::TypeBuilder<TRexStepsParticles>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  Engine::ParticleSystem* PlayAt(Engine::Ref<Engine::ParticleSystem>& instance, Engine::Transform* foot);

  Engine::Ref<Engine::ParticleSystem> _stepLeftLeg;
  Engine::Ref<Engine::ParticleSystem> _stepRightLeg;
  Engine::Subscription _left, _right;
};

}  // namespace Gameplay::Enemies::TRex
