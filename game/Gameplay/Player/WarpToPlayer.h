#pragma once
// Puts a navigation agent (a companion, a pet) next to the player at once, through configured
// events.
#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Player {

class WarpToPlayer final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::NavMeshAgent> agent;
  glm::vec3 offset{0.0f};
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> players;

  // Warps the agent to the first living player plus `offset`. Without a player it logs an error.
  void Warp();

  static void Reflect(Engine::TypeBuilder<WarpToPlayer>& t);
};

}  // namespace Gameplay::Player
