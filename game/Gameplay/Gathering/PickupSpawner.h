#pragma once
// Throws pickups into the world: a series of drops spread over time whose values sum to at least
// the minimum and never more than the maximum, each drop taken from the pickup pool (or made anew
// when the pool is exhausted), pushed and spun by random amounts, with a pulling delay before
// pickers attract it. All spawner assets live in the resource folder below.
// (Contract: the owner of this file extends it; the members below keep their signatures.)
#include "engine/Content/DataAsset.h"
#include "engine/Core/Routine.h"

#include <glm/glm.hpp>

namespace Engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Infrastructure::Services::ObjectPool { class IObjectPool; }

namespace Gameplay::Gathering {

class PickupSpawner final : public Engine::DataAsset {
public:
  static constexpr const char* Folder = "Data/Variables/Gathering/Pickups/PickupSpawner";

  // Set on every spawner asset by the game factory at start-up, before any spawn.
  void SetPickupObjectPool(Infrastructure::Services::ObjectPool::IObjectPool* objectPool) noexcept;

  // A routine the caller starts on its own component: the first drop at once, then one every
  // delayBetweenSpawnsInSeconds. `parent` (optional) gives the drops its rotation; `visual`
  // (optional) replaces the pickup's own visual.
  [[nodiscard]] Engine::Routine SpawnResources(int spawnCount, const Engine::GameObject& pickup,
                                               glm::vec3 spawnPosition, int minResourceValue, int maxResourceValue,
                                               Engine::Transform* parent, const Engine::GameObject* visual);

  static void Reflect(Engine::TypeBuilder<PickupSpawner>& t);
};

}  // namespace Gameplay::Gathering
