/*
 * Registers the roar announcements with reflection, so the start and end methods can each be
 * reached by name.
 */
#include "game/Gameplay/Enemies/TRex/TRexRoarEvents.h"

#include "engine/Reflection/Reflection.h"

void TRexRoarEvents::Reflect(Engine::TypeBuilder<TRexRoarEvents>& t) {
  t.Base<Engine::Behaviour>()
      .Method("NotifyRoarStart", &TRexRoarEvents::NotifyRoarStart)
      .Method("NotifyRoarEnd", &TRexRoarEvents::NotifyRoarEnd);
}

ENGINE_REGISTER_TYPE(TRexRoarEvents, "TRexRoarEvents")
