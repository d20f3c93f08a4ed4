/*
 * Registers the bite announcement with reflection, so NotifyBite can be reached by its name.
 */
#include "game/Gameplay/Enemies/TRex/TRexAttackBiteEvent.h"

#include "engine/Reflection/Reflection.h"

void TRexAttackBiteEvent::Reflect(Engine::TypeBuilder<TRexAttackBiteEvent>& t) {
  t.Base<Engine::Behaviour>().Method("NotifyBite", &TRexAttackBiteEvent::NotifyBite);
}

ENGINE_REGISTER_TYPE(TRexAttackBiteEvent, "TRexAttackBiteEvent")
