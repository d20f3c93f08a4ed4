/*
 * Registers the fall announcement with reflection, so NotifyDeath can be reached by its name.
 */
#include "game/Gameplay/Enemies/TRex/TRexDeathFallEvent.h"

#include "engine/Reflection/Reflection.h"

void TRexDeathFallEvent::Reflect(Engine::TypeBuilder<TRexDeathFallEvent>& t) {
  t.Base<Engine::Behaviour>().Method("NotifyDeath", &TRexDeathFallEvent::NotifyDeath);
}

ENGINE_REGISTER_TYPE(TRexDeathFallEvent, "TRexDeathFallEvent")
