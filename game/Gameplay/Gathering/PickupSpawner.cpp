/*
 * Drops pickups into the world, one at a time or as a timed series that shares out a total value.
 * SpawnResources finds the ground once, then for each drop gets a share from GetRandomValue and
 * passes it to DropPickup, which takes a pooled copy or creates a new one, sets up its Pickup,
 * enables it and throws it with a random push and spin. The target transform is shared state that
 * the next drop uses up.
 */
#include "game/Gameplay/Gathering/PickupSpawner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Gathering/Pickup.h"
#include "game/Infrastructure/Services/ObjectPool/IObjectPool.h"

namespace Gameplay::Gathering {

namespace {

// A direction drawn component by component from the ranges, normalised; zero stays zero.
glm::vec3 RandomDirection(float minX, float maxX, float minY, float maxY, float minZ, float maxZ) {
  Engine::Random& random = Engine::Random::Global();
  const glm::vec3 v{random.Range(minX, maxX), random.Range(minY, maxY), random.Range(minZ, maxZ)};
  const float length = glm::length(v);
  // With all ranges at 0 a plain division would give NaN, which would then reach the body as a
  // force.
  return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void PickupSpawner::SetPickupObjectPool(Infrastructure::Services::ObjectPool::IObjectPool* objectPool) noexcept {
  // Held as a plain pointer, so the pool must outlive its use here; with null, DropPickup creates
  // every instance anew.
  _objectPool = objectPool;
}

Engine::Routine PickupSpawner::SpawnResources(int spawnCount, const Engine::GameObject& pickup, glm::vec3 spawnPosition,
                                              int minResourceValue, int maxResourceValue, Engine::Transform* parent,
                                              const Engine::GameObject* visual) {
  // The series outlives this call: hold the objects weakly so one destroyed meanwhile reads as gone.
  const Engine::Ref<Engine::GameObject> pickupRef(const_cast<Engine::GameObject*>(&pickup));
  const Engine::Ref<Engine::Transform> parentRef(parent);
  // Noted now because an empty visualRef cannot tell a visual that was never given from one
  // destroyed since.
  const bool hasVisual = visual != nullptr;
  const Engine::Ref<Engine::GameObject> visualRef(const_cast<Engine::GameObject*>(visual));

  int remainingSpawns = spawnCount;
  int spawnedTotalValue = 0;
  const glm::vec3 position = FindGroundLevel(spawnPosition);
  for (int i = 0; i < spawnCount; ++i) {
    const Engine::GameObject* template_ = pickupRef.Get();
    // A lost template or visual ends the series. A lost parent does not: later drops then get a
    // random heading.
    if (!template_ || (hasVisual && !visualRef)) co_return;
    // The count must still include the current drop, since GetRandomValue takes 1 to mean the last
    // one; it is lowered only afterwards.
    const int value = GetRandomValue(remainingSpawns, spawnedTotalValue, minResourceValue, maxResourceValue);
    --remainingSpawns;
    DropPickup(value, *template_, position, parentRef.Get(), visualRef.Get());
    spawnedTotalValue += value;
    if (i + 1 < spawnCount) co_await Engine::WaitForSeconds(delayBetweenSpawnsInSeconds);
  }
}

Engine::GameObject* PickupSpawner::DropPickup(int value, const Engine::GameObject& pickup, glm::vec3 originPosition,
                                              Engine::Transform* parent, const Engine::GameObject* visual) {
  // The parent lends only its rotation; the instance is not attached to it. The rotation matters
  // for the throw too, as push and torque are relative to the body.
  const glm::quat rotation =
      parent ? parent->rotation()
             : glm::angleAxis(glm::radians(Engine::Random::Global().Range(0.0f, 360.0f)), glm::vec3(0.0f, 1.0f, 0.0f));

  Engine::GameObject* instance = _objectPool ? _objectPool->GetPooledObject(pickup.GetInstanceID()) : nullptr;
  const bool pooled = instance != nullptr;
  if (pooled) {
    instance->transform()->SetPositionAndRotation(originPosition, rotation);
  } else {
    instance = Engine::Instantiate(pickup, originPosition, rotation);
    // Switched off so that a new instance, like a pooled one, is set up while inactive.
    instance->SetActive(false);
  }

  // A template without a Pickup would lie in the world for good, picked by nobody. A pooled copy
  // stays inactive (so free); a new one goes again.
  Pickup* item = instance->GetComponentInChildren<Pickup>(true);
  if (!item) {
    Engine::Log::Error("Pickup template " + pickup.name() + " has no Pickup: nothing dropped");
    if (!pooled) Engine::DestroyImmediate(instance);
    return nullptr;
  }
  // The settings go in before the item is enabled because Pickup::OnEnable uses them: it turns the
  // delay into a deadline, checks for a target list and builds the visual.
  item->SetAmount(value);
  item->SetPullingDelay(pullingStartDelay.Value());
  item->SetTarget(targetSearchSet.Get(), targetTransform.Get());
  // Cleared once handed over, so the target does not carry over to the next drop.
  targetTransform = nullptr;
  item->SetLayer(pickupLayer);
  if (visual) item->SetVisual(visual);

  instance->SetActive(true);
  // Reverses the DisableScripts of an earlier HidePickup, which left a pooled copy with its
  // collider off and its body kinematic. It must precede the forces, which do not move a kinematic
  // body.
  item->EnableScripts();

  if (Engine::Rigidbody* body = instance->GetComponent<Engine::Rigidbody>()) {
    // A reused body may still carry the speed and spin of its last flight, which would add to the
    // new throw.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    const glm::vec3 push =
        RandomDirection(spawnPushMinX, spawnPushMaxX, spawnPushMinY, spawnPushMaxY, spawnPushMinZ, spawnPushMaxZ);
    body->AddRelativeForce(push * pushForce);
    const glm::vec3 torque = RandomDirection(spawnTorqueMinX, spawnTorqueMaxX, spawnTorqueMinY, spawnTorqueMaxY,
                                             spawnTorqueMinZ, spawnTorqueMaxZ);
    body->AddRelativeTorque(torque * torqueForce);
  }
  return instance;
}

int PickupSpawner::GetRandomValue(int remainingSpawns, int spawnedTotalValue, int minResourceValue,
                                  int maxResourceValue) {
  // Keeps back 1 for each later drop. With a maximum of 10 and three drops, the first gets an
  // upper of 10 - 3 - 0 + 1 = 8; if it draws 4, the second gets 10 - 2 - 4 + 1 = 5.
  const int upper = maxResourceValue - remainingSpawns - spawnedTotalValue + 1;
  int value = upper >= 1 ? Engine::Random::Global().Range(1, upper + 1) : 1;
  // The last drop makes up a shortfall: with a minimum of 5, 3 already dropped and a draw of 1,
  // the value becomes 2.
  if (remainingSpawns == 1 && spawnedTotalValue + value < minResourceValue)
    value = minResourceValue - spawnedTotalValue;
  // Checked last, so the maximum wins over the minimum. With a maximum of 3 over four drops, the
  // first three get 1 each and the fourth 0.
  if (spawnedTotalValue + value > maxResourceValue) value = 0;
  return value;
}

glm::vec3 PickupSpawner::FindGroundLevel(glm::vec3 raycastOrigin) {
  const int found =
      Engine::Physics::OverlapSphereNonAlloc(raycastOrigin, FloorSearchRadius, _groundColliders, groundLayer);
  if (found <= 0) return raycastOrigin;
  // The height comes from the transform of the first collider found, not from a contact point; x
  // and z stay as given.
  raycastOrigin.y = _groundColliders[0]->transform()->position().y + FloorSpawnYOffset;
  return raycastOrigin;
}

void PickupSpawner::Reflect(Engine::TypeBuilder<PickupSpawner>& t) {
  // NonNegative applies to the field listed just before it, so keep the two together when adding
  // fields.
  t.Base<Engine::DataAsset>()
      .Field("spawnPushMinX", &PickupSpawner::spawnPushMinX)
      .Field("spawnPushMaxX", &PickupSpawner::spawnPushMaxX)
      .Field("spawnPushMinY", &PickupSpawner::spawnPushMinY)
      .Field("spawnPushMaxY", &PickupSpawner::spawnPushMaxY)
      .Field("spawnPushMinZ", &PickupSpawner::spawnPushMinZ)
      .Field("spawnPushMaxZ", &PickupSpawner::spawnPushMaxZ)
      .Field("pushForce", &PickupSpawner::pushForce)
      .Field("spawnTorqueMinX", &PickupSpawner::spawnTorqueMinX)
      .Field("spawnTorqueMaxX", &PickupSpawner::spawnTorqueMaxX)
      .Field("spawnTorqueMinY", &PickupSpawner::spawnTorqueMinY)
      .Field("spawnTorqueMaxY", &PickupSpawner::spawnTorqueMaxY)
      .Field("spawnTorqueMinZ", &PickupSpawner::spawnTorqueMinZ)
      .Field("spawnTorqueMaxZ", &PickupSpawner::spawnTorqueMaxZ)
      .Field("torqueForce", &PickupSpawner::torqueForce)
      .Field("delayBetweenSpawnsInSeconds", &PickupSpawner::delayBetweenSpawnsInSeconds)
      .NonNegative()
      .Field("pullingStartDelay", &PickupSpawner::pullingStartDelay)
      .NonNegative()
      .Field("raycastGroundSearchingLength", &PickupSpawner::raycastGroundSearchingLength)
      .Field("groundLayer", &PickupSpawner::groundLayer)
      .Field("targetSearchSet", &PickupSpawner::targetSearchSet)
      .Field("pickupLayer", &PickupSpawner::pickupLayer);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::PickupSpawner, "PickupSpawner")
