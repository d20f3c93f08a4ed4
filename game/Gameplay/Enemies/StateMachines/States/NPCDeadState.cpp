/*
 * Carries out a villager's death when the machine enters the state, through Enter and Die. There
 * is no way back, as Exit restores nothing.
 */
#include "game/Gameplay/Enemies/StateMachines/States/NPCDeadState.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/EnemyDeathNotifier.h"

namespace Gameplay::Enemies::StateMachines::States {

void NPCDeadState::Die() {
  for (auto& collider : colliders)
    if (collider) collider->SetEnabled(false);
  // Told last, so whoever reacts to the death finds the listed colliders already off. Without a
  // notifier the villager still dies, but unannounced.
  if (deathNotifier) deathNotifier->NotifyDeath();
}

void NPCDeadState::Reflect(Engine::TypeBuilder<NPCDeadState>& t) {
  t.Base<Engine::Behaviour>()
      .Field("colliders", &NPCDeadState::colliders)
      .Field("deathNotifier", &NPCDeadState::deathNotifier);
}

}  // namespace Gameplay::Enemies::StateMachines::States

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::States::NPCDeadState, "NPCDeadState")
