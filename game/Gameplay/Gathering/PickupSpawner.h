#pragma once
// Throws pickups into the world: a series of drops spread over time whose values sum to at least
// the minimum and never more than the maximum, each drop taken from the pickup pool (or made anew
// when the pool is exhausted), pushed and spun by random amounts, with a pulling delay before
// pickers attract it. All spawner assets live in the resource folder below.
#include <array>

#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

#include <glm/glm.hpp>

namespace Engine {
class Collider;
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Infrastructure::Services::ObjectPool {
class IObjectPool;
}
namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}

namespace Gameplay::Gathering {

class PickupSpawner final : public Engine::DataAsset {
public:
  static constexpr const char* Folder = "Data/Variables/Gathering/Pickups/PickupSpawner";
  static constexpr float FloorSearchRadius = 1.0f;
  static constexpr float FloorSpawnYOffset = 0.5f;
  static constexpr int GroundBufferSize = 8;

  // ---- push and spin: ranges of the random direction in the pickup's own axes, and strengths
  float spawnPushMinX = 0.0f, spawnPushMaxX = 0.0f;
  float spawnPushMinY = 0.0f, spawnPushMaxY = 0.0f;
  float spawnPushMinZ = 0.0f, spawnPushMaxZ = 0.0f;
  float pushForce = 0.0f;
  float spawnTorqueMinX = 0.0f, spawnTorqueMaxX = 0.0f;
  float spawnTorqueMinY = 0.0f, spawnTorqueMaxY = 0.0f;
  float spawnTorqueMinZ = 0.0f, spawnTorqueMaxZ = 0.0f;
  float torqueForce = 0.0f;

  float delayBetweenSpawnsInSeconds = 0.0f;
  // Seconds during which a fresh pickup is not attracted.
  Common::DataStructures::NumberVariables::FloatReference pullingStartDelay;
  float raycastGroundSearchingLength = 0.0f;  // content only; spawning does not read it
  int groundLayer = 0;                        // layer mask of the ground
  // When set, every dropped pickup flies only to targets of this list.
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> targetSearchSet;
  // A one-shot target for the next single drop; that drop clears it. Set at run time.
  Engine::Ref<Engine::Transform> targetTransform;
  // Single-bit mask of the layer dropped pickups go on ("Pickup/ForPlayer", "Pickup/ForBuilding").
  int pickupLayer = 0;

  // Set on every spawner asset by the game factory at start-up, before any spawn.
  void SetPickupObjectPool(Infrastructure::Services::ObjectPool::IObjectPool* objectPool) noexcept;

  // A routine the caller starts on its own component: the first drop at once, then one every
  // delayBetweenSpawnsInSeconds. `parent` (optional) gives the drops its rotation; `visual`
  // (optional) replaces the pickup's own visual.
  [[nodiscard]] Engine::Routine SpawnResources(int spawnCount, const Engine::GameObject& pickup,
                                               glm::vec3 spawnPosition, int minResourceValue, int maxResourceValue,
                                               Engine::Transform* parent, const Engine::GameObject* visual);

  // One pickup of `value` at `originPosition`: from the pool when a copy is free, else a new
  // copy; configured, switched on and flung. Returns the instance's root; null (logged, nothing
  // dropped) when the template has no Pickup.
  Engine::GameObject* DropPickup(int value, const Engine::GameObject& pickup, glm::vec3 originPosition,
                                 Engine::Transform* parent, const Engine::GameObject* visual);

  // The value of the next drop of a series: drawn from 1..(max - remaining - spawned + 1), topped
  // up on the last drop to reach the minimum, and 0 when it would pass the maximum. With more
  // drops left than units (an upper bound below 1) the draw gives 1, so the cap then zeroes the
  // drops past the maximum. Uses the engine's global generator.
  [[nodiscard]] static int GetRandomValue(int remainingSpawns, int spawnedTotalValue, int minResourceValue,
                                          int maxResourceValue);

  // The origin lifted onto the ground: y = the first ground collider's object y within
  // FloorSearchRadius, plus FloorSpawnYOffset; the origin unchanged when no ground is near.
  [[nodiscard]] glm::vec3 FindGroundLevel(glm::vec3 raycastOrigin);

  static void Reflect(Engine::TypeBuilder<PickupSpawner>& t);

private:
  Infrastructure::Services::ObjectPool::IObjectPool* _objectPool = nullptr;
  std::array<Engine::Collider*, GroundBufferSize> _groundColliders{};
};

}  // namespace Gameplay::Gathering
