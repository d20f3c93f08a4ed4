#pragma once
// Scene-wide physics: the layer collision matrix, gravity and the queries. Queries act on the
// physics of the current world and write into the caller's buffer (no allocation once the
// engine's internal scratch space has grown to the largest query seen).
//
// Layers: every object has a layer 0..31 and collides with the layers its matrix row names (all,
// by default). The matrix is process-wide: the game sets it once at start-up
// (IgnoreLayerCollision / SetLayerCollisionMask). Queries do not use the matrix: they report
// every collider whose layer is in the query's mask, including layers that collide with nothing.
//
// Query poses are those of the last physics step, plus anything attached or moved by a character
// controller since; call SyncTransforms() first to see transforms moved by code in between.
#include <cstdint>
#include <limits>
#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Physics/PhysicsTypes.h"

namespace Engine {

class Collider;

class Physics {
public:
  static constexpr int kAllLayers = ~0;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  // --- layer collision matrix ---
  // Whether objects on the two layers pass through each other (symmetric).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  [[nodiscard]] static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Bit i set when `layer` collides with layer i.
  [[nodiscard]] static std::uint32_t GetLayerCollisionMask(int layer);
  // Sets a whole row (and the matching column); 0 makes a layer that only answers queries.
  static void SetLayerCollisionMask(int layer, std::uint32_t collidesWith);
  // Every layer collides with every layer again.
  static void ResetLayerCollisionMatrix();
  // Bumped on every change; physics worlds refilter their objects when it moves.
  [[nodiscard]] static std::uint64_t LayerMatrixVersion() noexcept;

  // --- settings ---
  [[nodiscard]] static bool QueriesHitTriggers() noexcept;
  static void SetQueriesHitTriggers(bool value) noexcept;
  [[nodiscard]] static glm::vec3 gravity();  // of the current world
  static void SetGravity(glm::vec3 value);

  // --- queries ---
  // Colliders overlapping the sphere (touching counts), at most results.size(), in the order they
  // were attached to the physics world (oldest first), each collider once. Returns the count.
  [[nodiscard]] static int OverlapSphereNonAlloc(glm::vec3 center, float radius, std::span<Collider*> results,
                                                 int layerMask = kAllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same for an oriented box of the given half extents.
  [[nodiscard]] static int OverlapBoxNonAlloc(glm::vec3 center, glm::vec3 halfExtents, std::span<Collider*> results,
                                              glm::quat orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                              int layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray enters within maxDistance, nearest first (ties: oldest attached
  // first), at most results.size(). A ray starting inside a collider does not hit it.
  [[nodiscard]] static int RaycastNonAlloc(glm::vec3 origin, glm::vec3 direction, std::span<RaycastHit> results,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           int layerMask = kDefaultRaycastLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The nearest hit.
  [[nodiscard]] static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    int layerMask = kDefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  [[nodiscard]] static bool Raycast(glm::vec3 origin, glm::vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    int layerMask = kDefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Copies every transform moved by code into the physics world now.
  static void SyncTransforms();
};

}  // namespace Engine
