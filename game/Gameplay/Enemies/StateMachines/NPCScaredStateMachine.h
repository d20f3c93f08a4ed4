#pragma once
// A scared villager: gathers from its creation and runs for the exit as soon as a player comes
// close or nothing is left to gather; it dies like every villager.
#include "engine/Core/Event.h"
#include "game/Gameplay/Enemies/StateMachines/NPCStateMachine.h"

namespace Gameplay::Enemies::StateMachines::States {
class LootStateScared;
class NPCDeadState;
class RunawayState;
}  // namespace Gameplay::Enemies::StateMachines::States

namespace Gameplay::Enemies::StateMachines {

class NPCScaredStateMachine final : public NPCStateMachine {
public:
  void EnterLootState();
  void EnterRunawayState();
  void EnterDeadState() override;

  static void Reflect(Engine::TypeBuilder<NPCScaredStateMachine>& t);

protected:
  void Awake() override;

private:
  States::LootStateScared* _lootState = nullptr;
  States::RunawayState* _runawayState = nullptr;
  States::NPCDeadState* _deadState = nullptr;
  Engine::Subscription _zeroHealth;
  Engine::Subscription _runaway;
};

}  // namespace Gameplay::Enemies::StateMachines
