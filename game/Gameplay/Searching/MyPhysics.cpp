/*
 * Answers two families of closest-target queries. Collider searches fill the caller's buffer with
 * an overlap sphere, keep the objects that carry the wanted marker and rank them by distance to
 * the collider's centre, not its surface. List searches go through Closest, which ranks target
 * entries by squared distance, and then return the winner's transform. Nothing is kept between
 * calls, but the buffer's contents are overwritten by each overlap.
 */
#include "game/Gameplay/Searching/MyPhysics.h"

#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/SphereCollider.h"
#include "game/Common/DataStructures/RuntimeSets/CollectionExtensions.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Common/DataStructures/RuntimeSets/TargetID.h"

namespace Gameplay::Searching {

using Common::DataStructures::RuntimeSets::CollectionExtensions;
using Common::DataStructures::RuntimeSets::RuntimeListTargetIDs;
using Common::DataStructures::RuntimeSets::TargetID;

namespace {

// Infinity ranks an entry without a transform behind every entry at a finite distance.
constexpr float kFar = std::numeric_limits<float>::infinity();

float SqrDistance(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

// Squared distance from `origin` to the entry's transform; infinite when the transform is gone.
float SqrDistanceTo(glm::vec3 origin, const TargetID& id) {
  const Engine::Transform* t = id.Transform();
  return t ? SqrDistance(origin, t->position()) : kFar;
}

// The closest entry (the first found wins a tie), skipping `ownID`; empty when none is at a finite
// distance (entries whose transform is gone count as infinitely far).
std::optional<TargetID> Closest(glm::vec3 origin, const RuntimeListTargetIDs& list, std::optional<int> ownID) {
  // With no `ownID` the filter accepts every entry. The optional keeps each int, zero included,
  // usable as a real id.
  return CollectionExtensions::GetClosestWhere(list.Items(), origin, &TargetID::GetPosition,
                                               [&](const TargetID& id) { return !ownID || id.UniqueId() != *ownID; });
}

}  // namespace

Engine::Collider* MyPhysics::FindClosestTarget(glm::vec3 searchOriginPosition, float radius, int targetLayerMask,
                                               SearchTargetType targetType,
                                               std::span<Engine::Collider*> allTargetsAround) {
  // Only the first `found` slots belong to this search; later ones may still hold colliders from
  // an earlier use of the buffer.
  const int found =
      Engine::Physics::OverlapSphereNonAlloc(searchOriginPosition, radius, allTargetsAround, targetLayerMask);
  Engine::Collider* best = nullptr;
  float bestDistance = kFar;
  for (int i = 0; i < found; ++i) {
    Engine::Collider* collider = allTargetsAround[static_cast<std::size_t>(i)];
    if (!HasSearchTarget(*collider->gameObject(), targetType)) continue;
    const float d = DistanceToCollider(searchOriginPosition, *collider);
    // The strict comparison keeps the earlier collider on a tie. The radius is not checked against
    // the centre here, so the overlap alone decides what is in range.
    if (!best || d < bestDistance) {
      best = collider;
      bestDistance = d;
    }
  }
  return best;
}

Engine::Collider* MyPhysics::FindClosestTarget(glm::vec3 searchOriginPosition, float radius, int targetLayerMask,
                                               std::span<const SearchTargetType> targetTypes,
                                               std::span<Engine::Collider*> allTargetsAround) {
  Engine::Collider* best = nullptr;
  float bestDistance = kFar;
  // Each kind runs its own overlap into the same buffer, so only the candidate pointer outlives a
  // pass. With an enemy at 5 and a small enemy at 3, the second pass replaces the first result. An
  // empty list of kinds gives null.
  for (SearchTargetType type : targetTypes) {
    Engine::Collider* candidate =
        FindClosestTarget(searchOriginPosition, radius, targetLayerMask, type, allTargetsAround);
    if (!candidate) continue;
    const float d = DistanceToCollider(searchOriginPosition, *candidate);
    if (!best || d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best;
}

// Shape centres are stored in the collider's local space, so TransformPoint is needed to carry
// them into the world; a shifted centre would otherwise be measured from the wrong place.
glm::vec3 MyPhysics::FindColliderCenter(const Engine::Collider& collider) {
  const Engine::Transform& t = *collider.transform();
  if (const auto* sphere = dynamic_cast<const Engine::SphereCollider*>(&collider))
    return t.TransformPoint(sphere->center());
  if (const auto* box = dynamic_cast<const Engine::BoxCollider*>(&collider)) return t.TransformPoint(box->center());
  if (const auto* capsule = dynamic_cast<const Engine::CapsuleCollider*>(&collider))
    return t.TransformPoint(capsule->center());
  return t.position();
}

float MyPhysics::DistanceToCollider(glm::vec3 searchOriginPosition, const Engine::Collider& target) {
  return glm::length(FindColliderCenter(target) - searchOriginPosition);
}

Engine::Transform* MyPhysics::FindClosestTargetFromList(glm::vec3 searchOrigin, const RuntimeListTargetIDs& targetIDs,
                                                        std::optional<int> ownID) {
  // No range limit applies: however far away the closest entry is, its transform is returned.
  const std::optional<TargetID> best = Closest(searchOrigin, targetIDs, ownID);
  return best ? best->Transform() : nullptr;
}

Engine::Transform* MyPhysics::FindClosestTargetInRadius(glm::vec3 searchOrigin, float searchRadius,
                                                        const RuntimeListTargetIDs& targetIDs) {
  const std::optional<TargetID> best = Closest(searchOrigin, targetIDs, std::nullopt);
  // With a radius of 2, an entry at distance 1.9 passes (3.6101 < 4) but one at exactly 2 fails
  // (4.0001 < 4). A radius of 0 therefore matches nothing. The negated test also rejects a NaN
  // distance, which a plain >= would let through.
  if (!best || !(SqrDistanceTo(searchOrigin, *best) + 0.0001f < searchRadius * searchRadius)) return nullptr;
  return best->Transform();
}

int MyPhysics::ResourceDistanceComparison(const TargetID& targetID1, const TargetID& targetID2,
                                          const Engine::Transform& targetTransform) {
  const glm::vec3 origin = targetTransform.position();
  const float a = SqrDistanceTo(origin, targetID1);
  const float b = SqrDistanceTo(origin, targetID2);
  // Compared rather than subtracted because two entries without transforms are both infinitely
  // far, and their difference would be NaN. They compare equal, and a single such entry sorts
  // last.
  return a < b ? -1 : (b < a ? 1 : 0);
}

bool MyPhysics::RaycastAny(glm::vec3 origin, glm::vec3 direction, float maxLength, std::span<Engine::RaycastHit> hits,
                           int layer) {
  // The hits stay in the caller's buffer, but their number is reduced to whether there was at
  // least one.
  return Engine::Physics::RaycastNonAlloc(origin, direction, hits, maxLength, layer) > 0;
}

}  // namespace Gameplay::Searching
