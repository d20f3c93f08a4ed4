#pragma once
// The T-Rex roars: the state itself does nothing; being in it keeps the fight (aggro and bite
// eyes) off until the roar animation ends.
#include "engine/Core/Behaviour.h"
#include "game/Infrastructure/StateMachine/IState.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Enemies::StateMachines::States {

class TRexRoarState final : public Engine::Behaviour, public Infrastructure::StateMachine::IState {
public:
  void Enter() override {}
  void Exit() override {}

  static void Reflect(Engine::TypeBuilder<TRexRoarState>& t);
};

}  // namespace Gameplay::Enemies::StateMachines::States
