/*
 * Enables the gathering component for as long as the state is current, and turns its report of
 * finished work into OnTimeToRunaway.
 */
#include "game/Gameplay/Enemies/StateMachines/States/LootStateNeutral.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/NPC/AutoGatheringNPC.h"

namespace Gameplay::Enemies::StateMachines::States {

void LootStateNeutral::Enter() {
  if (!autoGatheringNpc) return;
  // Subscribed before enabling, so a report raised during SetEnabled is not lost.
  _allGathered = autoGatheringNpc->OnAllResourcesGathered.Subscribe([this] { TimeToRunaway(); });
  autoGatheringNpc->SetEnabled(true);
}

void LootStateNeutral::Exit() {
  // Once the state is left, a late report can no longer ask for an escape.
  _allGathered.Reset();
  if (autoGatheringNpc) autoGatheringNpc->SetEnabled(false);
}

void LootStateNeutral::Reflect(Engine::TypeBuilder<LootStateNeutral>& t) {
  t.Base<Engine::Behaviour>().Field("autoGatheringNpc", &LootStateNeutral::autoGatheringNpc);
}

}  // namespace Gameplay::Enemies::StateMachines::States

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::States::LootStateNeutral, "LootStateNeutral")
