/*
 * Declares a state that relays the end of its aggro to whoever decides the next state. The
 * component references are optional: Enter and Exit skip the ones that are unset.
 */
#pragma once
// A gatherer hit by the player stops gathering and fights back until its aggro ends.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Infrastructure/StateMachine/IState.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::Enemies::NPC {
class Aggro;
}
namespace Gameplay::Vision {
class AVisualToAnimation;
}

namespace Gameplay::Enemies::StateMachines::States {

class ProtectFromPlayerState final : public Engine::Behaviour, public Infrastructure::StateMachine::IState {
public:
  Engine::Event<> OnAggroEnd;

  Engine::Ref<NPC::Aggro> aggro;
  Engine::Ref<Vision::AVisualToAnimation> visualInputToAnimationRelaxed;
  Engine::Ref<Vision::AVisualToAnimation> visualInputToAnimationProtectingFromPlayer;

  void Enter() override;
  void Exit() override;
  // Leaves the state unchanged; a listener of OnAggroEnd has to make the transition.
  void AggroEnd() { OnAggroEnd.Invoke(); }

  static void Reflect(Engine::TypeBuilder<ProtectFromPlayerState>& t);

private:
  // Taken in Enter and released in Exit, so re-entering subscribes afresh.
  Engine::Subscription _aggroEnd;
};

}  // namespace Gameplay::Enemies::StateMachines::States
