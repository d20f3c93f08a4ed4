#pragma once
// Runs for the level's exit (the first object tagged "LevelExit") and leaves the level there.
// A level without an exit is a content fault: the villager says so and stays where it is.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Infrastructure/StateMachine/IState.h"

namespace Engine {
class GameObject;
class NavMeshAgent;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Enemies::NPC {
class NPCDestroyOnExit;
}

namespace Gameplay::Enemies::StateMachines::States {

class RunawayState final : public Engine::Behaviour, public Infrastructure::StateMachine::IState {
public:
  static constexpr const char* LevelExitTag = "LevelExit";

  Engine::Ref<Engine::NavMeshAgent> navMeshAgent;
  Engine::Ref<NPC::NPCDestroyOnExit> npcDestroyOnExit;

  void Enter() override;
  void Exit() override;
  [[nodiscard]] static Engine::GameObject* FindLevelExit();

  static void Reflect(Engine::TypeBuilder<RunawayState>& t);

private:
  void StopRun();
};

}  // namespace Gameplay::Enemies::StateMachines::States
