#pragma once
// The footsteps of the T-Rex's walk and run clips: each foot's contact frame calls its announce
// operation, and the shakes, vibrations and dust listen.
// Lives on the skin's animator object, so the clips' events reach it.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

class TRexStepEvents final : public Engine::Behaviour {
public:
  Engine::Event<> OnTRexStepLeftFoot;
  Engine::Event<> OnTRexStepRightFoot;

  void NotifyStepLeftFoot() {
    if (OnTRexStepLeftFoot.Count() > 0) OnTRexStepLeftFoot.Invoke();
  }
  void NotifyStepRightFoot() {
    if (OnTRexStepRightFoot.Count() > 0) OnTRexStepRightFoot.Invoke();
  }

  static void Reflect(Engine::TypeBuilder<TRexStepEvents>& t);
};
