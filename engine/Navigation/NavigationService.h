#pragma once
// The navigation of one World: the mesh agents walk on, the DetourCrowd that moves them, the
// carving obstacles and the path queries. One per world rather than per scene, because an agent
// kept across loads (the persistent scene) walks on the level scene's mesh and the frame step is
// the world's. Components hold it through Acquire and release it when they go; it lives while any
// navigation component of its world does.
//
// Frame point: Update runs in FramePhase::AfterUpdate. It applies carving changes (rebuilding the
// touched tiles), steps the crowd, then writes the agents' transforms. Nothing calls out to game
// code from inside it, so no component can change under a running step.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/Object.h"
#include "engine/Navigation/NavMeshData.h"
#include "engine/Navigation/NavMeshTypes.h"

class dtCrowd;
class dtNavMeshQuery;
class dtQueryFilter;
struct dtCrowdAgent;

namespace Engine {

class NavMeshAgent;
class NavMeshObstacle;
class World;

class NavigationService {
public:
  // The world's service, made on first use and registered as an AfterUpdate system.
  [[nodiscard]] static std::shared_ptr<NavigationService> Acquire(World& world);
  // The world's service if one exists; null otherwise (queries then find nothing).
  [[nodiscard]] static NavigationService* Find(const World* world) noexcept;

  struct PassKey {
  private:
    friend class NavigationService;
    PassKey() = default;
  };
  NavigationService(PassKey, World& world);
  ~NavigationService();
  NavigationService(const NavigationService&) = delete;
  NavigationService& operator=(const NavigationService&) = delete;

  // --- navigation data ---
  // The mesh agents walk on is the one added last that is still present. Changing it re-places
  // every agent on the new mesh (agents keep their destinations).
  void AddData(std::shared_ptr<NavMeshData> data);
  void RemoveData(const NavMeshData* data);
  [[nodiscard]] const NavMeshData* activeData() const noexcept;
  // Carving shapes of the enabled carving obstacles, for a full build.
  void CollectCarveShapes(std::vector<NavMeshCarveShape>& out);

  // --- queries (main thread) ---
  bool SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance, int areaMask);
  bool CalculatePath(glm::vec3 source, glm::vec3 target, int areaMask, NavMeshPath& path);

  // --- agents (the NavMeshAgent component calls these with its handle) ---
  [[nodiscard]] NavHandle AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavHandle handle);
  bool SetDestination(NavHandle handle, glm::vec3 target);
  void ResetPath(NavHandle handle);
  bool Warp(NavHandle handle, glm::vec3 position);
  [[nodiscard]] bool IsOnNavMesh(NavHandle handle) const;
  [[nodiscard]] glm::vec3 Velocity(NavHandle handle) const;
  void SetVelocity(NavHandle handle, glm::vec3 velocity);
  [[nodiscard]] glm::vec3 NextPosition(NavHandle handle) const;
  [[nodiscard]] float RemainingDistance(NavHandle handle);
  [[nodiscard]] NavMeshPathStatus PathStatus(NavHandle handle) const;

  // --- obstacles ---
  [[nodiscard]] NavHandle AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavHandle handle);

  // The frame step; `dt` in scaled seconds (0 while paused: carving still applies).
  void Update(float dt);
  // Test seam: called inside Update, while changes are refused, so tests can show the refusal.
  void SetInsideUpdateHook(std::function<void()> hook) { _insideUpdateHook = std::move(hook); }

  [[nodiscard]] int agentCount() const noexcept;
  [[nodiscard]] int crowdCapacity() const noexcept { return _crowdCapacity; }
  // Tiles rebuilt for carving since the service was made (for tests and tools).
  [[nodiscard]] int carvedTileRebuilds() const noexcept { return _carvedTileRebuilds; }

private:
  struct AgentSlot;
  struct ObstacleSlot;
  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const noexcept;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const noexcept;
  };

  [[nodiscard]] AgentSlot* Slot(NavHandle handle);
  [[nodiscard]] const AgentSlot* Slot(NavHandle handle) const;
  [[nodiscard]] ObstacleSlot* Obstacle(NavHandle handle);
  [[nodiscard]] dtCrowdAgent* CrowdAgent(const AgentSlot& slot) const;
  void SetActive(std::shared_ptr<NavMeshData> data);
  [[nodiscard]] std::vector<glm::vec3> AgentPositions() const;
  void RebuildCrowd(int capacity, const std::vector<glm::vec3>& positions);
  void RefreshObstacles();
  void MarkDirty(const NavMeshCarveShape& shape);
  // Puts the agent on the mesh near `position` (no base offset); re-plans its path if it has one.
  bool Place(AgentSlot& slot, glm::vec3 position);
  void TakeOffMesh(AgentSlot& slot);
  bool Repath(AgentSlot& slot);
  void TracePath(AgentSlot& slot, const float* start);
  void GiveCorridor(AgentSlot& slot, dtCrowdAgent& ag, std::size_t from, const unsigned int* kept, int keptCount);
  void ExtendCorridor(AgentSlot& slot, dtCrowdAgent& ag);
  void SyncBeforeStep(AgentSlot& slot);
  void WriteTransform(AgentSlot& slot, float dt);
  [[nodiscard]] float ExactRemaining(AgentSlot& slot, const dtCrowdAgent& ag);
  [[nodiscard]] int FilterIndex(int areaMask);
  [[nodiscard]] const dtQueryFilter& QueryFilter(int areaMask);
  void ApplyCarving();
  void RepairAfterRebuild();

  World& _world;
  std::uint64_t _systemId = 0;
  std::vector<std::shared_ptr<NavMeshData>> _data;  // last = active
  std::shared_ptr<NavMeshData> _active;
  std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
  std::unique_ptr<dtQueryFilter> _filter;  // scratch filter for queries by area mask
  int _crowdCapacity = 0;
  std::vector<int> _filterMasks;  // crowd filter slot -> area mask
  std::vector<AgentSlot> _agents;
  std::vector<std::uint32_t> _freeAgents;
  std::vector<ObstacleSlot> _obstacles;
  std::vector<std::uint32_t> _freeObstacles;
  std::vector<std::pair<glm::vec3, glm::vec3>> _dirtyRegions;  // carving changes not yet applied
  std::vector<NavMeshCarveShape> _carveScratch;
  std::vector<unsigned int> _pathScratch;  // polygon references (32-bit)
  std::vector<float> _cornerScratch;
  int _carvedTileRebuilds = 0;
  unsigned int _stepCount = 0;
  bool _updating = false;
  std::function<void()> _insideUpdateHook;
};

}  // namespace Engine
