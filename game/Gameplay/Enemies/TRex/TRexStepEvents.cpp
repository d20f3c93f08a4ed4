/*
 * Registers the footstep announcements with reflection, so the left and right methods can each be
 * reached by name.
 */
#include "game/Gameplay/Enemies/TRex/TRexStepEvents.h"

#include "engine/Reflection/Reflection.h"

void TRexStepEvents::Reflect(Engine::TypeBuilder<TRexStepEvents>& t) {
  t.Base<Engine::Behaviour>()
      .Method("NotifyStepLeftFoot", &TRexStepEvents::NotifyStepLeftFoot)
      .Method("NotifyStepRightFoot", &TRexStepEvents::NotifyStepRightFoot);
}

ENGINE_REGISTER_TYPE(TRexStepEvents, "TRexStepEvents")
