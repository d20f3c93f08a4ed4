#pragma once
// The base of the three villager machines (aggressive, neutral, scared): their health and the
// death every one of them ends in.
#include "engine/Core/Object.h"
#include "game/Gameplay/Enemies/StateMachines/CreatureStateMachine.h"

namespace Gameplay::Health {
class Health;
}

namespace Gameplay::Enemies::StateMachines {

class NPCStateMachine : public CreatureStateMachine {
public:
  Engine::Ref<Health::Health> health;

  virtual void EnterDeadState() = 0;

  static void Reflect(Engine::TypeBuilder<NPCStateMachine>& t);

protected:
  // Fetches TState from this object and registers it; false (reported) when it is missing.
  template <class TState>
  bool Fetch(TState*& state, const char* name) {
    state = GetComponent<TState>();
    return Register<TState>(state, name);
  }
  // Health is configured on the template; reports it when it is not.
  bool HasHealth();
};

}  // namespace Gameplay::Enemies::StateMachines
