/*
 * Plays the particle system on its own object when the fall is announced. Awake looks up the
 * particle system and subscribes through the event references; if either is missing, the fall
 * plays nothing here.
 */
#include "game/Gameplay/Enemies/TRex/TRexFallParticle.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Gameplay/Enemies/TRex/TRexDeathFallEvent.h"
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"

namespace Gameplay::Enemies::TRex {

void TRexFallParticle::Awake() {
  _particleSystemToPlay = gameObject()->GetComponent<Engine::ParticleSystem>();
  TRexEventReferences* references = eventReferences.Get();
  if (auto* fall = references ? references->fallEvent.Get() : nullptr)
    _fall = fall->OnTRexFall.Subscribe([this] { Play(); });
}

void TRexFallParticle::OnDestroy() {
  // The handler captures this, so the subscription must not outlive the component.
  _fall.Reset();
}

void TRexFallParticle::Play() {
  if (_particleSystemToPlay) _particleSystemToPlay->Play();
}

void TRexFallParticle::Reflect(Engine::TypeBuilder<TRexFallParticle>& t) {
  t.Base<Engine::Behaviour>().Field("eventReferences", &TRexFallParticle::eventReferences);
}

}  // namespace Gameplay::Enemies::TRex

ENGINE_REGISTER_TYPE(Gameplay::Enemies::TRex::TRexFallParticle, "TRexFallParticle")
