/*
 * Declares a loot state that also serves as a base: a derived state extends Enter and Exit and
 * raises the same event for its own reasons.
 */
#pragma once
// Gathers the level's resources; OnTimeToRunaway once nothing is left to gather.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Infrastructure/StateMachine/IState.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::Enemies::NPC {
class AutoGatheringNPC;
}

namespace Gameplay::Enemies::StateMachines::States {

class LootStateNeutral : public Engine::Behaviour, public Infrastructure::StateMachine::IState {
public:
  Engine::Event<> OnTimeToRunaway;

  Engine::Ref<NPC::AutoGatheringNPC> autoGatheringNpc;

  void Enter() override;
  void Exit() override;
  // Shared by the gathering callback and derived states, so a listener needs one subscription for
  // every reason to flee.
  void TimeToRunaway() { OnTimeToRunaway.Invoke(); }

  static void Reflect(Engine::TypeBuilder<LootStateNeutral>& t);

private:
  // Held from Enter to Exit only; it stays empty when autoGatheringNpc is unset.
  Engine::Subscription _allGathered;
};

}  // namespace Gameplay::Enemies::StateMachines::States
