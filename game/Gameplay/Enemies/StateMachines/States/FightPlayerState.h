#pragma once
// Fights the player: the aggro follows and faces it, the eyes turn what they see into strikes.
// OnAggroEnd when the player has been out of reach for the aggro timeout.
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

class FightPlayerState final : public Engine::Behaviour, public Infrastructure::StateMachine::IState {
public:
  Engine::Event<> OnAggroEnd;

  Engine::Ref<NPC::Aggro> aggro;
  Engine::Ref<Vision::AVisualToAnimation> fightingPlayerVisualInput;

  void Enter() override;
  void Exit() override;
  void AggroEnd() { OnAggroEnd.Invoke(); }

  static void Reflect(Engine::TypeBuilder<FightPlayerState>& t);

private:
  Engine::Subscription _aggroEnd;
};

}  // namespace Gameplay::Enemies::StateMachines::States
