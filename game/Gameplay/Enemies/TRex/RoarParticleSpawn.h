#pragma once
// The roar's breath at the mouth: made on the first roar, played at every roar start and stopped at
// its end.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::TRex {

class TRexBoneReferences;
class TRexEventReferences;

class RoarParticleSpawn final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::ParticleSystem> roarParticleSystem;  // template
  Engine::Ref<TRexBoneReferences> trexBones;
  Engine::Ref<TRexEventReferences> eventReferences;

  void RoarStart();
  void RoarEnd();

  static void Reflect(Engine::TypeBuilder<RoarParticleSpawn>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  Engine::Ref<Engine::ParticleSystem> _roarParticles;
  Engine::Subscription _start, _end;
};

}  // namespace Gameplay::Enemies::TRex
