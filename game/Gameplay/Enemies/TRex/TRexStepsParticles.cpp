/*
 * Plays dust at the foot whose step is announced. Awake subscribes one handler per foot; the
 * handler fetches that foot's anchor through the bone references and hands it to PlayAt together
 * with the foot's own particle slot. The bones are read at each step, so they may be filled in
 * later than the event references, which Awake needs.
 */
#include "game/Gameplay/Enemies/TRex/TRexStepsParticles.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Gameplay/Enemies/TRex/TRexBoneReferences.h"
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"
#include "game/Gameplay/Enemies/TRex/TRexSkinBoneReferences.h"
#include "game/Gameplay/Enemies/TRex/TRexStepEvents.h"

namespace Gameplay::Enemies::TRex {

void TRexStepsParticles::Awake() {
  TRexEventReferences* references = eventReferences.Get();
  if (!references) return;
  if (auto* steps = references->stepEvents.Get()) {
    _left = steps->OnTRexStepLeftFoot.Subscribe([this] { StepLeft(); });
    _right = steps->OnTRexStepRightFoot.Subscribe([this] { StepRight(); });
  }
}

void TRexStepsParticles::OnDestroy() {
  _left.Reset();
  _right.Reset();
}

// The slot is passed by reference so that a copy made here is kept in the caller's member for the
// next step.
Engine::ParticleSystem* TRexStepsParticles::PlayAt(Engine::Ref<Engine::ParticleSystem>& instance,
                                                   Engine::Transform* foot) {
  if (!instance) {
    // The foot matters just for creation: once a copy exists, it plays even if the anchor is no
    // longer found. Without a template or anchor the slot stays empty and the next step tries
    // again.
    if (!stepParticles || !foot) return nullptr;
    instance = Engine::Instantiate(*stepParticles.Get(), foot);
  }
  if (instance) instance->Play();
  return instance.Get();
}

void TRexStepsParticles::StepLeft() {
  const auto* bones = trexBones ? trexBones->boneReferences.Get() : nullptr;
  (void)PlayAt(_stepLeftLeg, bones ? bones->footLeft.Get() : nullptr);
}

void TRexStepsParticles::StepRight() {
  const auto* bones = trexBones ? trexBones->boneReferences.Get() : nullptr;
  (void)PlayAt(_stepRightLeg, bones ? bones->footRight.Get() : nullptr);
}

void TRexStepsParticles::Reflect(Engine::TypeBuilder<TRexStepsParticles>& t) {
  t.Base<Engine::Behaviour>()
      .Field("trexBones", &TRexStepsParticles::trexBones)
      .Field("stepParticles", &TRexStepsParticles::stepParticles)
      .Field("eventReferences", &TRexStepsParticles::eventReferences);
}

}  // namespace Gameplay::Enemies::TRex

ENGINE_REGISTER_TYPE(Gameplay::Enemies::TRex::TRexStepsParticles, "TRexStepsParticles")
