#pragma once
// The bite clip's impact frame; the T-Rex's hit scanner listens.
// Lives on the skin's animator object, so the clips' events reach it.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

class TRexAttackBiteEvent final : public Engine::Behaviour {
public:
  Engine::Event<> OnTRexBite;

  void NotifyBite() {
    if (OnTRexBite.Count() > 0) OnTRexBite.Invoke();
  }

  static void Reflect(Engine::TypeBuilder<TRexAttackBiteEvent>& t);
};
