#pragma once
// A neutral villager: gathers from its creation, fights back when the player hurts it (from any
// living state), gathers again when the aggro ends, runs for the exit once nothing is left to
// gather, and dies.
#include "engine/Core/Event.h"
#include "game/Gameplay/Enemies/StateMachines/NPCStateMachine.h"

namespace Engine {
class Transform;
}
namespace Gameplay::Enemies::StateMachines::States {
class LootStateNeutral;
class NPCDeadState;
class ProtectFromPlayerState;
class RunawayState;
}  // namespace Gameplay::Enemies::StateMachines::States

namespace Gameplay::Enemies::StateMachines {

class NPCNeutralStateMachine final : public NPCStateMachine {
public:
  void EnterLootState();
  void ProtectIfDamageFromPlayer(Engine::Transform* damageAuthor);
  void EnterRunawayState();
  void EnterDeadState() override;

  static void Reflect(Engine::TypeBuilder<NPCNeutralStateMachine>& t);

protected:
  void Awake() override;

private:
  States::LootStateNeutral* _lootState = nullptr;
  States::ProtectFromPlayerState* _protectState = nullptr;
  States::RunawayState* _runawayState = nullptr;
  States::NPCDeadState* _deadState = nullptr;
  Engine::Subscription _damage;
  Engine::Subscription _zeroHealth;
  Engine::Subscription _runaway;
  Engine::Subscription _aggroEnd;
};

}  // namespace Gameplay::Enemies::StateMachines
