/*
 * Looks up the four announcement components below the root and keeps references to them. The
 * listeners read these references in their own Awake and subscribe there, so Initialize has to run
 * before they awake: a listener that finds an empty reference skips its subscription and does not
 * try again.
 */
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/TRex/TRexAttackBiteEvent.h"
#include "game/Gameplay/Enemies/TRex/TRexDeathFallEvent.h"
#include "game/Gameplay/Enemies/TRex/TRexRoarEvents.h"
#include "game/Gameplay/Enemies/TRex/TRexStepEvents.h"

namespace Gameplay::Enemies::TRex {

void TRexEventReferences::Initialize() {
  Engine::GameObject& root = *gameObject();
  stepEvents = root.GetComponentInChildren<TRexStepEvents>(true);
  fallEvent = root.GetComponentInChildren<TRexDeathFallEvent>(true);
  roarEvents = root.GetComponentInChildren<TRexRoarEvents>(true);
  attackEvent = root.GetComponentInChildren<TRexAttackBiteEvent>(true);
}

void TRexEventReferences::Awake() {
  // With autoInit set, the skin must already be below the root at this point, or the lookups find
  // nothing.
  if (autoInit) Initialize();
}

void TRexEventReferences::Reflect(Engine::TypeBuilder<TRexEventReferences>& t) {
  t.Base<Engine::Behaviour>()
      .Field("stepEvents", &TRexEventReferences::stepEvents)
      .Field("fallEvent", &TRexEventReferences::fallEvent)
      .Field("roarEvents", &TRexEventReferences::roarEvents)
      .Field("attackEvent", &TRexEventReferences::attackEvent)
      .Field("autoInit", &TRexEventReferences::autoInit)
      .Method("Initialize", &TRexEventReferences::Initialize);
}

}  // namespace Gameplay::Enemies::TRex

ENGINE_REGISTER_TYPE(Gameplay::Enemies::TRex::TRexEventReferences, "TRexEventReferences")
