/*
 * Static front end that holds the process-wide layer matrix and trigger setting, and forwards
 * gravity, queries and syncing to the physics of the current world. Matrix edits raise a version
 * number that physics worlds can compare with the one they last saw. Queries resolve the trigger
 * option to a plain bool before handing over, and return 0 without a current world or with an
 * empty buffer.
 */
#include "engine/Physics/Physics.h"

#include <array>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Physics/PhysicsWorld.h"

namespace Engine {
namespace {
// Row i has bit j set when layers i and j collide. Edits keep both halves equal, so either row
// answers for a pair.
struct LayerMatrix {
  std::array<std::uint32_t, 32> rows;
  std::uint64_t version = 1;
  LayerMatrix() { rows.fill(~0u); }
};

// Built on first call, so it is ready even for code that runs during static initialisation.
LayerMatrix& Matrix() {
  static LayerMatrix matrix;
  return matrix;
}

bool g_queriesHitTriggers = true;

bool ValidLayer(int layer, const char* call) {
  if (layer >= 0 && layer < 32) return true;
  Log::Error(std::string("Physics.") + call + ": layer " + std::to_string(layer) + " is outside 0..31");
  return false;
}

// Ignore matches neither test and gives false, whatever the global setting.
bool HitTriggers(QueryTriggerInteraction triggers) {
  return triggers == QueryTriggerInteraction::Collide ||
         (triggers == QueryTriggerInteraction::UseGlobal && g_queriesHitTriggers);
}
}  // namespace

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1, "IgnoreLayerCollision") || !ValidLayer(layer2, "IgnoreLayerCollision")) return;
  auto& m = Matrix();
  // For layers 3 and 5, bit 5 changes in row 3 and bit 3 in row 5. With equal layers both writes
  // hit the same diagonal bit.
  const std::uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
  if (ignore) {
    m.rows[static_cast<std::size_t>(layer1)] &= ~bit2;
    m.rows[static_cast<std::size_t>(layer2)] &= ~bit1;
  } else {
    m.rows[static_cast<std::size_t>(layer1)] |= bit2;
    m.rows[static_cast<std::size_t>(layer2)] |= bit1;
  }
  m.version++;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return (Matrix().rows[static_cast<std::size_t>(layer1)] & (1u << layer2)) == 0;
}

std::uint32_t Physics::GetLayerCollisionMask(int layer) {
  // An out-of-range layer yields an empty mask without logging, unlike the setters.
  if (layer < 0 || layer > 31) return 0;
  return Matrix().rows[static_cast<std::size_t>(layer)];
}

void Physics::SetLayerCollisionMask(int layer, std::uint32_t collidesWith) {
  if (!ValidLayer(layer, "SetLayerCollisionMask")) return;
  // Going pair by pair updates the column too. For layer 4 and mask 0b101, row 4 keeps bits 0 and
  // 2, and bit 4 stays set only in rows 0 and 2. The version rises by 32.
  for (int other = 0; other < 32; ++other) IgnoreLayerCollision(layer, other, (collidesWith & (1u << other)) == 0);
}

void Physics::ResetLayerCollisionMatrix() {
  auto& m = Matrix();
  m.rows.fill(~0u);
  m.version++;
}

std::uint64_t Physics::LayerMatrixVersion() noexcept {
  return Matrix().version;
}

bool Physics::QueriesHitTriggers() noexcept {
  return g_queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool value) noexcept {
  g_queriesHitTriggers = value;
}

glm::vec3 Physics::gravity() {
  auto world = PhysicsWorld::OfCurrent();
  // The fallback equals the gravity a new physics world starts with.
  return world ? world->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(glm::vec3 value) {
  // Without a current world the value is dropped, not kept for a later one.
  if (auto world = PhysicsWorld::OfCurrent()) world->SetGravity(value);
}

int Physics::OverlapSphereNonAlloc(glm::vec3 center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
  auto world = PhysicsWorld::OfCurrent();
  if (!world || results.empty()) return 0;
  return world->OverlapSphere(center, radius, results, layerMask, HitTriggers(triggers));
}

int Physics::OverlapBoxNonAlloc(glm::vec3 center, glm::vec3 halfExtents, std::span<Collider*> results,
                                glm::quat orientation, int layerMask, QueryTriggerInteraction triggers) {
  auto world = PhysicsWorld::OfCurrent();
  if (!world || results.empty()) return 0;
  return world->OverlapBox(center, halfExtents, orientation, results, layerMask, HitTriggers(triggers));
}

int Physics::RaycastNonAlloc(glm::vec3 origin, glm::vec3 direction, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
  auto world = PhysicsWorld::OfCurrent();
  if (!world || results.empty()) return 0;
  return world->Raycast(origin, direction, maxDistance, results, layerMask, HitTriggers(triggers));
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // A one-element span over the caller's hit limits the query to the nearest result; on a miss the
  // count is 0.
  return RaycastNonAlloc(origin, direction, std::span<RaycastHit>(&hit, 1), maxDistance, layerMask, triggers) > 0;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

void Physics::SyncTransforms() {
  if (auto world = PhysicsWorld::OfCurrent()) world->SyncTransforms();
}

}  // namespace Engine
