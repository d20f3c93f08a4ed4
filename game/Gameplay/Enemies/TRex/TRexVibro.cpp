/*
 * Sends the same light haptic for a step of either foot and for the fall. Awake subscribes to the
 * three events through the event references, which must be filled in by then; without them the
 * component stays silent.
 */
#include "game/Gameplay/Enemies/TRex/TRexVibro.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/ConstantsAndEnums/MyHapticTypes.h"
#include "game/Gameplay/Enemies/TRex/TRexDeathFallEvent.h"
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"
#include "game/Gameplay/Enemies/TRex/TRexStepEvents.h"
#include "game/Harbinvale/MyVibration.h"

namespace Gameplay::Enemies::TRex {

void TRexVibro::Awake() {
  TRexEventReferences* references = eventReferences.Get();
  if (!references) return;
  // Steps and fall are checked apart, so a missing step component does not cost the fall its
  // vibration.
  if (auto* steps = references->stepEvents.Get()) {
    _left = steps->OnTRexStepLeftFoot.Subscribe([this] { Vibrate(); });
    _right = steps->OnTRexStepRightFoot.Subscribe([this] { Vibrate(); });
  }
  if (auto* fall = references->fallEvent.Get()) _fall = fall->OnTRexFall.Subscribe([this] { Vibrate(); });
}

// The handlers capture this, so the subscriptions are ended before the component goes.
void TRexVibro::OnDestroy() {
  _left.Reset();
  _right.Reset();
  _fall.Reset();
}

void TRexVibro::Vibrate() {
  Harbinvale::MyVibration::Haptic(Common::ConstantsAndEnums::MyHapticTypes::LightImpact);
}

void TRexVibro::Reflect(Engine::TypeBuilder<TRexVibro>& t) {
  t.Base<Engine::Behaviour>().Field("eventReferences", &TRexVibro::eventReferences);
}

}  // namespace Gameplay::Enemies::TRex

ENGINE_REGISTER_TYPE(Gameplay::Enemies::TRex::TRexVibro, "TRexVibro")
