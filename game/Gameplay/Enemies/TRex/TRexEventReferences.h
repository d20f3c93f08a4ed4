#pragma once
// The T-Rex's notifications raised by its animations. Only the bite exists (the bite animation's
// impact frame calls Bite(), and the T-Rex's hit scanner listens); the boss's other events -
// footsteps, roars, the body hitting the ground - are added here with the T-Rex's state machine.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Enemies::TRex {

class TRexEventReferences final : public Engine::Behaviour {
public:
  Engine::Event<> OnBite;

  // An animation event: raises OnBite.
  void Bite() { OnBite.Invoke(); }

  static void Reflect(Engine::TypeBuilder<TRexEventReferences>& t);
};

}  // namespace Gameplay::Enemies::TRex
