#pragma once
// The death clip's frame where the body hits the ground: loot, level-up, shake, dust and removal
// listen.
// Lives on the skin's animator object, so the clips' events reach it.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

class TRexDeathFallEvent final : public Engine::Behaviour {
public:
  Engine::Event<> OnTRexFall;

  void NotifyDeath() {
    if (OnTRexFall.Count() > 0) OnTRexFall.Invoke();
  }

  static void Reflect(Engine::TypeBuilder<TRexDeathFallEvent>& t);
};
