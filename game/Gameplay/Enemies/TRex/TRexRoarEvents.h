#pragma once
// The roar clip's first and last frames: invulnerability, healing, the long shake and the roar
// particles listen.
// Lives on the skin's animator object, so the clips' events reach it.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

class TRexRoarEvents final : public Engine::Behaviour {
public:
  Engine::Event<> OnRoarStart;
  Engine::Event<> OnRoarEnd;

  void NotifyRoarStart() {
    if (OnRoarStart.Count() > 0) OnRoarStart.Invoke();
  }
  void NotifyRoarEnd() {
    if (OnRoarEnd.Count() > 0) OnRoarEnd.Invoke();
  }

  static void Reflect(Engine::TypeBuilder<TRexRoarEvents>& t);
};
