#pragma once
// A fleeing villager leaves the level: within searchRadius of its exit its root is destroyed.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::NPC {

class NPCDestroyOnExit final : public Engine::Behaviour {
public:
  Common::DataStructures::NumberVariables::FloatReference searchRadius;
  Engine::Ref<Engine::GameObject> npcRootObject;

  void SetLevelExit(Engine::GameObject* levelExit) { _levelExit = levelExit; }
  [[nodiscard]] bool LevelExitNearby() const;
  void DestroyIfLevelExitNearby();

  static void Reflect(Engine::TypeBuilder<NPCDestroyOnExit>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  Engine::Ref<Engine::GameObject> _levelExit;
};

}  // namespace Gameplay::Enemies::NPC
