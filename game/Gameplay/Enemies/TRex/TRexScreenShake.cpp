/*
 * Maps the T-Rex's announcements to three camera impulse sources. Awake subscribes one handler per
 * event through the event references, and each handler fires its own source, so a missing source
 * silences just that kind of shake. The references must be filled in before Awake, which does not
 * look for them again.
 */
#include "game/Gameplay/Enemies/TRex/TRexScreenShake.h"

#include "engine/Camera/VirtualCamera.h"
#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/TRex/TRexDeathFallEvent.h"
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"
#include "game/Gameplay/Enemies/TRex/TRexRoarEvents.h"
#include "game/Gameplay/Enemies/TRex/TRexStepEvents.h"

namespace Gameplay::Enemies::TRex {

void TRexScreenShake::Awake() {
  TRexEventReferences* references = eventReferences.Get();
  if (!references) return;
  // Each announcement component is checked on its own, so a skin without step events still shakes
  // for the fall and the roar.
  if (auto* steps = references->stepEvents.Get()) {
    // Both feet share the light source but need separate subscriptions, as each foot has its own
    // event.
    _left = steps->OnTRexStepLeftFoot.Subscribe([this] { LightShake(); });
    _right = steps->OnTRexStepRightFoot.Subscribe([this] { LightShake(); });
  }
  if (auto* fall = references->fallEvent.Get()) _fall = fall->OnTRexFall.Subscribe([this] { HeavyShake(); });
  if (auto* roar = references->roarEvents.Get()) _roar = roar->OnRoarStart.Subscribe([this] { LongShake(); });
}

// The handlers capture this, so all four subscriptions end with the component.
void TRexScreenShake::OnDestroy() {
  _left.Reset();
  _right.Reset();
  _fall.Reset();
  _roar.Reset();
}

void TRexScreenShake::LightShake() {
  if (lightImpulseSource) lightImpulseSource->GenerateImpulse();
}
void TRexScreenShake::HeavyShake() {
  if (heavyImpulseSource) heavyImpulseSource->GenerateImpulse();
}
void TRexScreenShake::LongShake() {
  if (longImpulseSource) longImpulseSource->GenerateImpulse();
}

void TRexScreenShake::Reflect(Engine::TypeBuilder<TRexScreenShake>& t) {
  t.Base<Engine::Behaviour>()
      .Field("lightImpulseSource", &TRexScreenShake::lightImpulseSource)
      .Field("heavyImpulseSource", &TRexScreenShake::heavyImpulseSource)
      .Field("longImpulseSource", &TRexScreenShake::longImpulseSource)
      .Field("eventReferences", &TRexScreenShake::eventReferences);
}

}  // namespace Gameplay::Enemies::TRex

ENGINE_REGISTER_TYPE(Gameplay::Enemies::TRex::TRexScreenShake, "TRexScreenShake")
