/*
 * Plays a particle effect at the T-Rex's mouth between the start and end events of its roar. Awake
 * subscribes through the event references, the first roar creates the effect, and later roars
 * replay the same instance.
 */
#include "game/Gameplay/Enemies/TRex/RoarParticleSpawn.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Gameplay/Enemies/TRex/TRexBoneReferences.h"
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"
#include "game/Gameplay/Enemies/TRex/TRexRoarEvents.h"
#include "game/Gameplay/Enemies/TRex/TRexSkinBoneReferences.h"

namespace Gameplay::Enemies::TRex {

void RoarParticleSpawn::Awake() {
  TRexEventReferences* references = eventReferences.Get();
  // If the references or their roar events are unset at this point, nothing is subscribed and the
  // effect stays off for good.
  if (auto* roar = references ? references->roarEvents.Get() : nullptr) {
    _start = roar->OnRoarStart.Subscribe([this] { RoarStart(); });
    _end = roar->OnRoarEnd.Subscribe([this] { RoarEnd(); });
  }
}

void RoarParticleSpawn::OnDestroy() {
  _start.Reset();
  _end.Reset();
}

void RoarParticleSpawn::RoarStart() {
  if (!_roarParticles) {
    // Bones are looked up at the roar rather than in Awake, so references filled in between are
    // still found. If the mouth or the prefab is missing, this roar passes without particles and
    // the next one tries again.
    const auto* bones = trexBones ? trexBones->boneReferences.Get() : nullptr;
    Engine::Transform* mouth = bones ? bones->mouthEnd.Get() : nullptr;
    if (!roarParticleSystem || !mouth) return;
    _roarParticles = Engine::Instantiate(*roarParticleSystem.Get(), mouth);
  }
  if (_roarParticles) _roarParticles->Play();
}

void RoarParticleSpawn::RoarEnd() {
  // Stops without destroying, which keeps the instance for the next roar.
  if (_roarParticles) _roarParticles->Stop();
}

void RoarParticleSpawn::Reflect(Engine::TypeBuilder<RoarParticleSpawn>& t) {
  t.Base<Engine::Behaviour>()
      .Field("roarParticleSystem", &RoarParticleSpawn::roarParticleSystem)
      .Field("trexBones", &RoarParticleSpawn::trexBones)
      .Field("eventReferences", &RoarParticleSpawn::eventReferences);
}

}  // namespace Gameplay::Enemies::TRex

ENGINE_REGISTER_TYPE(Gameplay::Enemies::TRex::RoarParticleSpawn, "RoarParticleSpawn")
