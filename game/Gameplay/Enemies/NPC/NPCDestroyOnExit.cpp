/*
 * Polls ten times a second whether the creature has come close enough to a level exit, and
 * destroys its root object when it has. The exit is handed in through SetLevelExit and forgotten
 * when the component is disabled, so it has to be set anew after that.
 */
#include "game/Gameplay/Enemies/NPC/NPCDestroyOnExit.h"

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Enemies::NPC {

namespace {
constexpr const char* kCheck = "DestroyIfLevelExitNearby";
}

void NPCDestroyOnExit::OnEnable() {
  InvokeRepeating(
      kCheck, [this] { DestroyIfLevelExitNearby(); }, 0.0f, 0.1f);
}

void NPCDestroyOnExit::OnDisable() {
  _levelExit = nullptr;
  CancelInvoke(kCheck);
}

bool NPCDestroyOnExit::LevelExitNearby() const {
  // With no exit set the answer is false, and a distance of exactly searchRadius does not count as
  // near.
  return _levelExit &&
         glm::distance(transform()->position(), _levelExit->transform()->position()) < searchRadius.Value();
}

void NPCDestroyOnExit::DestroyIfLevelExitNearby() {
  if (LevelExitNearby() && npcRootObject) Engine::Destroy(npcRootObject.Get());
}

void NPCDestroyOnExit::Reflect(Engine::TypeBuilder<NPCDestroyOnExit>& t) {
  t.Base<Engine::Behaviour>()
      .Field("searchRadius", &NPCDestroyOnExit::searchRadius)
      .Field("npcRootObject", &NPCDestroyOnExit::npcRootObject);
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::NPCDestroyOnExit, "NPCDestroyOnExit")
