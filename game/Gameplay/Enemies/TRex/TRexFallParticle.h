#pragma once
// The dust cloud of the falling body: the particle system on this object plays at the fall.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::TRex {

class TRexEventReferences;

class TRexFallParticle final : public Engine::Behaviour {
public:
  Engine::Ref<TRexEventReferences> eventReferences;

  void Play();

  static void Reflect(Engine::TypeBuilder<TRexFallParticle>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  Engine::Ref<Engine::ParticleSystem> _particleSystemToPlay;
  Engine::Subscription _fall;
};

}  // namespace Gameplay::Enemies::TRex
