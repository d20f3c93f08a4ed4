#pragma once
// Spatial searches shared by pickups, vision, hit scanners and creatures: the closest collider of
// a marker kind, the closest entry of a target list, collider centres. Every overlap writes into a
// buffer the caller owns, so searches allocate nothing.
#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "game/Gameplay/Searching/ISearchable.h"

namespace Engine {
class Collider;
class Transform;
struct RaycastHit;
}  // namespace Engine
namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
class TargetID;
}  // namespace Common::DataStructures::RuntimeSets

namespace Gameplay::Searching {

class MyPhysics {
public:
  // The collider within `radius` on `targetLayerMask` whose object carries a `targetType` marker
  // and whose centre is closest to the origin; the first found wins a tie. Null when none.
  [[nodiscard]] static Engine::Collider* FindClosestTarget(glm::vec3 searchOriginPosition, float radius,
                                                           int targetLayerMask, SearchTargetType targetType,
                                                           std::span<Engine::Collider*> allTargetsAround);
  // The same over several kinds: a later kind wins only when strictly closer.
  [[nodiscard]] static Engine::Collider* FindClosestTarget(glm::vec3 searchOriginPosition, float radius,
                                                           int targetLayerMask,
                                                           std::span<const SearchTargetType> targetTypes,
                                                           std::span<Engine::Collider*> allTargetsAround);
  // A sphere, box or capsule's centre in world space; any other collider's object position.
  [[nodiscard]] static glm::vec3 FindColliderCenter(const Engine::Collider& collider);
  [[nodiscard]] static float DistanceToCollider(glm::vec3 searchOriginPosition, const Engine::Collider& target);

  // The transform of the list entry closest to the origin (by squared distance; an entry whose
  // transform is gone counts as infinitely far), skipping entries whose UniqueId is `ownID`.
  [[nodiscard]] static Engine::Transform* FindClosestTargetFromList(
      glm::vec3 searchOrigin, const Common::DataStructures::RuntimeSets::RuntimeListTargetIDs& targetIDs,
      std::optional<int> ownID = std::nullopt);
  // The closest entry, only when its squared distance + 0.0001 is below radius².
  [[nodiscard]] static Engine::Transform* FindClosestTargetInRadius(
      glm::vec3 searchOrigin, float searchRadius,
      const Common::DataStructures::RuntimeSets::RuntimeListTargetIDs& targetIDs);
  // Negative, zero or positive as targetID1 is closer to, as close as or farther from the target.
  [[nodiscard]] static int ResourceDistanceComparison(const Common::DataStructures::RuntimeSets::TargetID& targetID1,
                                                      const Common::DataStructures::RuntimeSets::TargetID& targetID2,
                                                      const Engine::Transform& targetTransform);
  [[nodiscard]] static bool RaycastAny(glm::vec3 origin, glm::vec3 direction, float maxLength,
                                       std::span<Engine::RaycastHit> hits, int layer);
};

}  // namespace Gameplay::Searching
