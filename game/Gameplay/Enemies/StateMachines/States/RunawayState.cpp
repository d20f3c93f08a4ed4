/*
 * Enter looks up the exit anew each time, sends the agent there and arms the component that
 * removes the creature on arrival. Exit undoes both, and it also works after an Enter that found
 * no exit, since each step checks what it touches.
 */
#include "game/Gameplay/Enemies/StateMachines/States/RunawayState.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/NPC/NPCDestroyOnExit.h"

namespace Gameplay::Enemies::StateMachines::States {

namespace {
// Depth-first search that tests a node before its children. An inactive node ends its branch, so a
// tagged object below it is not found.
Engine::GameObject* FindTagged(Engine::Transform& node, const char* tag) {
  if (!node.gameObject()->activeInHierarchy()) return nullptr;
  if (node.gameObject()->CompareTag(tag)) return node.gameObject();
  for (int i = 0; i < node.childCount(); ++i)
    if (Engine::GameObject* found = FindTagged(*node.GetChild(i), tag)) return found;
  return nullptr;
}
}  // namespace

Engine::GameObject* RunawayState::FindLevelExit() {
  Engine::World* world = Engine::World::Current();
  if (!world) return nullptr;
  // Scenes and roots are searched in their stored order and the first match wins, so with several
  // exits that order decides.
  for (auto& scene : world->scenes().loadedScenes())
    for (Engine::Transform* root : scene->RootTransforms())
      if (Engine::GameObject* found = FindTagged(*root, LevelExitTag)) return found;
  return nullptr;
}

void RunawayState::Enter() {
  Engine::GameObject* levelExit = FindLevelExit();
  if (!levelExit) {
    Engine::Log::Error("'" + gameObject()->name() + "' runs away, but the level has no object tagged LevelExit");
    return;
  }
  // An inactive or disabled agent gets no destination, yet the exit component below is still
  // armed.
  if (Engine::NavMeshAgent* agent = navMeshAgent.Get(); agent && agent->isActiveAndEnabled())
    agent->SetDestination(levelExit->transform()->position());
  if (npcDestroyOnExit) {
    // The exit is set before enabling, so the component has its target when it starts.
    npcDestroyOnExit->SetLevelExit(levelExit);
    npcDestroyOnExit->SetEnabled(true);
  }
}

void RunawayState::Exit() {
  StopRun();
  if (npcDestroyOnExit) {
    npcDestroyOnExit->SetLevelExit(nullptr);
    npcDestroyOnExit->SetEnabled(false);
  }
}

void RunawayState::StopRun() {
  Engine::NavMeshAgent* agent = navMeshAgent.Get();
  // An agent off the mesh or without a path has nothing to cancel and is left alone.
  if (agent && agent->isOnNavMesh() && agent->hasPath()) agent->ResetPath();
}

void RunawayState::Reflect(Engine::TypeBuilder<RunawayState>& t) {
  t.Base<Engine::Behaviour>()
      .Field("navMeshAgent", &RunawayState::navMeshAgent)
      .Field("npcDestroyOnExit", &RunawayState::npcDestroyOnExit);
}

}  // namespace Gameplay::Enemies::StateMachines::States

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::States::RunawayState, "RunawayState")
