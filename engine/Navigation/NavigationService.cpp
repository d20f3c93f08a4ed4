#include "engine/Navigation/NavigationService.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshObstacle.h"

static_assert(sizeof(dtPolyRef) == sizeof(unsigned int),
              "navigation uses 32-bit polygon references: do not define DT_POLYREF64");

namespace Engine {
namespace {

constexpr int kInitialCrowd = 64;
constexpr float kMaxAgentRadius = 2.0f;  // sizes the crowd's proximity grid
constexpr int kQueryNodes = 4096;
constexpr int kMaxQueryPath = 1024;
// The crowd straightens an agent's whole corridor every frame (its largest cost), so it gets the
// planned path a chunk at a time: kChunk polygons more whenever fewer than kRefillBelow are left
// or the corridor ends closer than kRefillDistance (inside which the crowd would slow the agent
// for arriving). Its corridors hold 256 polygons at most.
constexpr int kChunk = 4;
constexpr int kRefillBelow = 3;
constexpr float kRefillDistance = 3.0f;
constexpr int kMaxCorners = 256;
constexpr float kTeleportThreshold = 1e-3f;  // m a transform may drift before it counts as moved
constexpr unsigned char kBaseFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
// The corridor's visibility shortcut (a raycast) runs for each agent every kVisibilityEvery frames,
// staggered over the agents: most of its benefit at a quarter of its cost.
constexpr unsigned int kVisibilityEvery = 4;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

std::unordered_map<const World*, std::weak_ptr<NavigationService>>& Registry() {
  static std::unordered_map<const World*, std::weak_ptr<NavigationService>> registry;
  return registry;
}

glm::vec3 ToVec(const float* p) {
  return {p[0], p[1], p[2]};
}

// How far from an agent's position the mesh is looked for when it is placed or teleported.
glm::vec3 PlacementExtents(const NavMeshAgent& a) {
  const float r = std::max(a.radius * 2.0f, 0.5f);
  return {r, std::max(a.height, 1.0f), r};
}

// How far from a requested destination the mesh is looked for.
glm::vec3 DestinationExtents(const NavMeshAgent& a) {
  const float r = std::max(a.radius * 4.0f, 2.0f);
  return {r, std::max(a.height * 2.0f, 4.0f), r};
}

int AvoidanceIndex(ObstacleAvoidanceType type) {
  switch (type) {
    case ObstacleAvoidanceType::Low:
      return 0;
    case ObstacleAvoidanceType::Medium:
      return 1;
    case ObstacleAvoidanceType::Good:
      return 2;
    case ObstacleAvoidanceType::High:
    case ObstacleAvoidanceType::None:
      break;
  }
  return 3;
}

// Sampling presets from cheap to thorough, indexed by AvoidanceIndex.
void SetupAvoidance(dtCrowd& crowd) {
  dtObstacleAvoidanceParams params;
  std::memcpy(&params, crowd.getObstacleAvoidanceParams(0), sizeof(params));
  params.velBias = 0.5f;
  const unsigned char presets[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    params.adaptiveDivs = presets[i][0];
    params.adaptiveRings = presets[i][1];
    params.adaptiveDepth = presets[i][2];
    crowd.setObstacleAvoidanceParams(i, &params);
  }
}

// How close the nearest other agent was at the last step, for the avoidance's level of detail.
enum class Company : std::uint8_t { Near, Far, None };

// Avoidance samples velocities against the other agents and the walls. With no other agent in
// the query range (Company::None) the corridor already steers around the walls, so it is left
// out; with the nearest beyond half the range (Far) the cheapest preset is enough until one
// comes closer.
dtCrowdAgentParams MakeParams(const NavMeshAgent& a, int filterIndex, float maxSpeed, bool optimiseVisibility = false,
                              Company company = Company::Near) {
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  p.radius = std::max(a.radius, 0.05f);
  p.height = std::max(a.height, 0.1f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = std::max(maxSpeed, 0.0f);
  p.collisionQueryRange = p.radius * 8.0f;  // neighbours and walls this close steer the agent
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 0.0f;
  // No avoidance at rest: sampling velocities around a zero speed is wasted work.
  const bool avoid =
      a.obstacleAvoidanceType != ObstacleAvoidanceType::None && p.maxSpeed > 0.0f && company != Company::None;
  p.updateFlags = static_cast<unsigned char>(kBaseFlags | (avoid ? DT_CROWD_OBSTACLE_AVOIDANCE : 0) |
                                             (optimiseVisibility ? DT_CROWD_OPTIMIZE_VIS : 0));
  const int preset = AvoidanceIndex(a.obstacleAvoidanceType);
  p.obstacleAvoidanceType = static_cast<unsigned char>(company == Company::Far ? std::min(preset, 0) : preset);
  p.queryFilterType = static_cast<unsigned char>(filterIndex);
  return p;
}

// Path length from `from` through the corners.
float CornerLength(const float* from, const float* corners, int count) {
  float length = 0.0f;
  const float* previous = from;
  for (int i = 0; i < count; ++i) {
    length += dtVdist(previous, &corners[i * 3]);
    previous = &corners[i * 3];
  }
  return length;
}

bool Moved(const NavMeshCarveShape& a, const NavMeshCarveShape& b, float threshold) {
  const glm::vec3 d0 = glm::abs(a.min - b.min), d1 = glm::abs(a.max - b.max);
  const float m = std::max({d0.x, d0.y, d0.z, d1.x, d1.y, d1.z});
  return m > std::max(threshold, 0.0f);
}

}  // namespace

struct NavigationService::AgentSlot {
  Ref<NavMeshAgent> agent;
  std::uint32_t generation = 1;
  bool used = false;
  int crowdIndex = -1;  // -1 while off the mesh
  int filterIndex = 0;
  glm::vec3 written{0.0f};  // transform position last written or tried, to notice outside moves
  bool hasWritten = false;
  bool warnedOffMesh = false;
  float remaining = 0.0f;
  bool remainingValid = false;
  std::vector<unsigned int> path;  // the whole planned path; the crowd's corridor ends at path[pathEnd]
  std::size_t pathEnd = 0;
  glm::vec3 pathTarget{0.0f};    // where the whole path ends
  bool partial = false;          // the path stops short of the destination
  std::vector<glm::vec3> entry;  // where the straightened path enters path[i]
  std::vector<float> tail;       // its length from there to the end

  // True once the crowd's corridor reaches the end of the planned path.
  [[nodiscard]] bool WholePathGiven() const noexcept { return pathEnd + 1 >= path.size(); }
};

struct NavigationService::ObstacleSlot {
  Ref<NavMeshObstacle> obstacle;
  std::uint32_t generation = 1;
  bool used = false;
  bool carving = false;     // as last applied to the mesh
  NavMeshCarveShape shape;  // as last applied to the mesh
};

void NavigationService::CrowdDeleter::operator()(dtCrowd* crowd) const noexcept {
  dtFreeCrowd(crowd);
}
void NavigationService::QueryDeleter::operator()(dtNavMeshQuery* query) const noexcept {
  dtFreeNavMeshQuery(query);
}

// ---------------------------------------------------------------- lifetime

std::shared_ptr<NavigationService> NavigationService::Acquire(World& world) {
  auto& registry = Registry();
  if (auto it = registry.find(&world); it != registry.end())
    if (auto existing = it->second.lock()) return existing;
  auto service = std::make_shared<NavigationService>(PassKey{}, world);
  registry[&world] = service;
  return service;
}

NavigationService* NavigationService::Find(const World* world) noexcept {
  if (!world) return nullptr;
  auto& registry = Registry();
  auto it = registry.find(world);
  return it == registry.end() ? nullptr : it->second.lock().get();
}

NavigationService::NavigationService(PassKey, World& world)
    : _world(world), _filter(std::make_unique<dtQueryFilter>()) {
  _systemId = _world.AddSystem(FramePhase::AfterUpdate, [this] { Update(_world.time().deltaTime); });
}

NavigationService::~NavigationService() {
  _world.RemoveSystem(_systemId);
  auto& registry = Registry();
  if (auto it = registry.find(&_world); it != registry.end() && it->second.expired()) registry.erase(it);
  // The crowd and query refer to the mesh: free them first.
  _crowd.reset();
  _query.reset();
}

// ---------------------------------------------------------------- navigation data

void NavigationService::AddData(std::shared_ptr<NavMeshData> data) {
  assert(!_updating && "navigation data changes between navigation steps, not during one");
  if (!data) return;
  std::erase(_data, data);
  _data.push_back(data);
  SetActive(std::move(data));
}

void NavigationService::RemoveData(const NavMeshData* data) {
  assert(!_updating && "navigation data changes between navigation steps, not during one");
  std::erase_if(_data, [data](const std::shared_ptr<NavMeshData>& d) { return d.get() == data; });
  if (_active.get() == data) SetActive(_data.empty() ? nullptr : _data.back());
}

const NavMeshData* NavigationService::activeData() const noexcept {
  return _active.get();
}

std::vector<glm::vec3> NavigationService::AgentPositions() const {
  std::vector<glm::vec3> positions(_agents.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i < _agents.size(); ++i) {
    const AgentSlot& slot = _agents[i];
    const NavMeshAgent* a = slot.agent.Get();
    if (!slot.used || !a) continue;
    if (const dtCrowdAgent* ag = CrowdAgent(slot))
      positions[i] = ToVec(ag->npos);
    else
      positions[i] = a->transform()->position() - kUp * a->baseOffset;
  }
  return positions;
}

void NavigationService::SetActive(std::shared_ptr<NavMeshData> data) {
  if (data == _active) return;
  const std::vector<glm::vec3> positions = AgentPositions();
  for (AgentSlot& slot : _agents) slot.crowdIndex = -1;
  _crowd.reset();
  _query.reset();
  _active = std::move(data);
  // A new mesh is built with the obstacles as they are now.
  _dirtyRegions.clear();
  if (!_active) return;
  _query.reset(dtAllocNavMeshQuery());
  if (!_query || dtStatusFailed(_query->init(_active->navMesh(), kQueryNodes))) {
    Log::Error("Navigation: could not set up path queries on the new mesh");
    _query.reset();
    return;
  }
  RebuildCrowd(std::max(_crowdCapacity, kInitialCrowd), positions);
}

void NavigationService::RebuildCrowd(int capacity, const std::vector<glm::vec3>& positions) {
  const int needed = agentCount();
  while (capacity < needed) capacity *= 2;
  _crowd.reset(dtAllocCrowd());
  if (!_crowd || !_crowd->init(capacity, kMaxAgentRadius, _active->navMesh())) {
    Log::Error("Navigation: could not set up the crowd for " + std::to_string(capacity) + " agents");
    _crowd.reset();
    return;
  }
  _crowdCapacity = capacity;
  SetupAvoidance(*_crowd);
  _filterMasks.assign(1, -1);  // filter 0 admits every area
  for (std::size_t i = 0; i < _agents.size(); ++i) {
    AgentSlot& slot = _agents[i];
    slot.crowdIndex = -1;
    if (!slot.used || !slot.agent) continue;
    slot.filterIndex = FilterIndex(slot.agent->areaMask);
    Place(slot, positions[i]);
  }
}

void NavigationService::CollectCarveShapes(std::vector<NavMeshCarveShape>& out) {
  RefreshObstacles();
  for (const ObstacleSlot& slot : _obstacles)
    if (slot.used && slot.carving && slot.obstacle) out.push_back(slot.shape);
}

// ---------------------------------------------------------------- queries

const dtQueryFilter& NavigationService::QueryFilter(int areaMask) {
  _filter->setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  return *_filter;
}

bool NavigationService::SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  hit.distance = kInfinity;
  if (!_query || !(maxDistance > 0.0f)) return false;
  const glm::vec3 extents(maxDistance);
  dtPolyRef ref = 0;
  float nearest[3];
  _query->findNearestPoly(&source.x, &extents.x, &QueryFilter(areaMask), &ref, nearest);
  if (!ref) return false;
  const glm::vec3 point = ToVec(nearest);
  const float distance = glm::distance(point, source);
  if (distance > maxDistance) return false;
  unsigned char area = 0;
  _active->navMesh()->getPolyArea(ref, &area);
  hit.position = point;
  hit.distance = distance;
  hit.mask = 1 << area;
  hit.hit = true;
  return true;
}

bool NavigationService::CalculatePath(glm::vec3 source, glm::vec3 target, int areaMask, NavMeshPath& path) {
  path.ClearCorners();
  if (!_query) return false;
  const NavMeshBuildSettings& s = _active->settings();
  const glm::vec3 extents(std::max(s.agentRadius * 4.0f, 1.0f), std::max(s.agentHeight, 1.0f),
                          std::max(s.agentRadius * 4.0f, 1.0f));
  const dtQueryFilter& filter = QueryFilter(areaMask);
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  _query->findNearestPoly(&source.x, &extents.x, &filter, &startRef, start);
  _query->findNearestPoly(&target.x, &extents.x, &filter, &endRef, end);
  if (!startRef || !endRef) return false;
  _pathScratch.resize(kMaxQueryPath);
  int count = 0;
  const dtStatus status =
      _query->findPath(startRef, endRef, start, end, &filter, _pathScratch.data(), &count, kMaxQueryPath);
  if (dtStatusFailed(status) || count == 0) return false;
  const bool partial = _pathScratch[static_cast<std::size_t>(count - 1)] != endRef;
  float stop[3];  // where the path ends: the target, or the nearest point to it of a partial path
  dtVcopy(stop, end);
  if (partial) _query->closestPointOnPoly(_pathScratch[static_cast<std::size_t>(count - 1)], end, stop, nullptr);
  _cornerScratch.resize(kMaxQueryPath * 3);
  int cornerCount = 0;
  if (dtStatusFailed(_query->findStraightPath(start, stop, _pathScratch.data(), count, _cornerScratch.data(), nullptr,
                                              nullptr, &cornerCount, kMaxQueryPath, 0)))
    return false;
  path._corners.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i)
    path._corners.push_back(ToVec(&_cornerScratch[static_cast<std::size_t>(i) * 3]));
  path._status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

// ---------------------------------------------------------------- agents

NavigationService::AgentSlot* NavigationService::Slot(NavHandle handle) {
  if (handle.index >= _agents.size()) return nullptr;
  AgentSlot& slot = _agents[handle.index];
  return slot.used && slot.generation == handle.generation ? &slot : nullptr;
}

const NavigationService::AgentSlot* NavigationService::Slot(NavHandle handle) const {
  return const_cast<NavigationService*>(this)->Slot(handle);
}

dtCrowdAgent* NavigationService::CrowdAgent(const AgentSlot& slot) const {
  if (!_crowd || slot.crowdIndex < 0) return nullptr;
  return _crowd->getEditableAgent(slot.crowdIndex);
}

int NavigationService::agentCount() const noexcept {
  return static_cast<int>(std::count_if(_agents.begin(), _agents.end(), [](const AgentSlot& s) { return s.used; }));
}

int NavigationService::FilterIndex(int areaMask) {
  if ((areaMask & 0xffff) == 0xffff) return 0;
  for (std::size_t i = 0; i < _filterMasks.size(); ++i)
    if (_filterMasks[i] == areaMask) return static_cast<int>(i);
  if (!_crowd || _filterMasks.size() >= static_cast<std::size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
    Log::Warning("Navigation: more than 16 different agent area masks; mask " + std::to_string(areaMask) +
                 " walks every area");
    return 0;
  }
  _crowd->getEditableFilter(static_cast<int>(_filterMasks.size()))
      ->setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  _filterMasks.push_back(areaMask);
  return static_cast<int>(_filterMasks.size()) - 1;
}

NavHandle NavigationService::AddAgent(NavMeshAgent& agent) {
  assert(!_updating && "agents join between navigation steps, not during one");
  std::uint32_t index;
  if (!_freeAgents.empty()) {
    index = _freeAgents.back();
    _freeAgents.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_agents.size());
    _agents.emplace_back();
  }
  AgentSlot& slot = _agents[index];
  slot.used = true;
  slot.agent = &agent;
  slot.crowdIndex = -1;
  slot.hasWritten = false;
  slot.warnedOffMesh = false;
  slot.remainingValid = false;
  const glm::vec3 position = agent.transform()->position() - kUp * agent.baseOffset;
  if (_crowd && agentCount() > _crowdCapacity) {
    std::vector<glm::vec3> positions = AgentPositions();
    positions[index] = position;
    RebuildCrowd(_crowdCapacity * 2, positions);
  } else if (_crowd) {
    slot.filterIndex = FilterIndex(agent.areaMask);
    Place(slot, position);
  }
  if (_crowd && slot.crowdIndex < 0) {
    Log::Warning("NavMeshAgent " + agent.gameObject()->name() +
                 " is not close enough to the navigation mesh; it stays off the mesh until warped onto it");
    slot.written = agent.transform()->position();
    slot.hasWritten = true;
  }
  return {index, slot.generation};
}

void NavigationService::RemoveAgent(NavHandle handle) {
  assert(!_updating && "agents leave between navigation steps, not during one");
  AgentSlot* slot = Slot(handle);
  if (!slot) return;
  TakeOffMesh(*slot);
  slot->used = false;
  slot->agent.Reset();
  if (++slot->generation == 0) slot->generation = 1;
  _freeAgents.push_back(handle.index);
}

void NavigationService::TakeOffMesh(AgentSlot& slot) {
  if (_crowd && slot.crowdIndex >= 0) _crowd->removeAgent(slot.crowdIndex);
  slot.crowdIndex = -1;
  slot.remainingValid = false;
}

bool NavigationService::Place(AgentSlot& slot, glm::vec3 position) {
  TakeOffMesh(slot);
  NavMeshAgent* a = slot.agent.Get();
  if (!a || !_crowd) return false;
  const dtQueryFilter* filter = _crowd->getFilter(slot.filterIndex);
  const glm::vec3 extents = PlacementExtents(*a);
  dtPolyRef ref = 0;
  float nearest[3];
  _query->findNearestPoly(&position.x, &extents.x, filter, &ref, nearest);
  if (!ref) return false;
  const dtCrowdAgentParams params = MakeParams(*a, slot.filterIndex, a->speed);
  const int index = _crowd->addAgent(nearest, &params);
  if (index < 0) return false;
  // addAgent hands out a slot even when it could not put the agent on a polygon.
  if (_crowd->getAgent(index)->state != DT_CROWDAGENT_STATE_WALKING) {
    _crowd->removeAgent(index);
    return false;
  }
  slot.crowdIndex = index;
  slot.warnedOffMesh = false;
  if (a->_hasPath) Repath(slot);
  if (a->updatePosition) {
    a->transform()->SetPosition(ToVec(nearest) + kUp * a->baseOffset);
    slot.written = a->transform()->position();
    slot.hasWritten = true;
  }
  return true;
}

bool NavigationService::Repath(AgentSlot& slot) {
  NavMeshAgent* a = slot.agent.Get();
  dtCrowdAgent* ag = CrowdAgent(slot);
  if (!a || !ag) return false;
  slot.remainingValid = false;
  slot.path.clear();
  slot.pathEnd = 0;
  const dtQueryFilter* filter = _crowd->getFilter(slot.filterIndex);
  auto fail = [&] {
    a->_hasPath = false;
    _crowd->resetMoveTarget(slot.crowdIndex);
    return false;
  };
  const glm::vec3 extents = DestinationExtents(*a);
  dtPolyRef endRef = 0;
  float end[3];
  _query->findNearestPoly(&a->_destination.x, &extents.x, filter, &endRef, end);
  if (!endRef) return fail();
  slot.path.resize(kMaxQueryPath);
  int count = 0;
  const dtStatus status = _query->findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, end, filter, slot.path.data(),
                                           &count, kMaxQueryPath);
  if (dtStatusFailed(status) || count == 0) {
    slot.path.clear();
    return fail();
  }
  slot.path.resize(static_cast<std::size_t>(count));
  slot.partial = slot.path.back() != endRef;
  float target[3];
  dtVcopy(target, end);
  if (slot.partial) _query->closestPointOnPoly(slot.path.back(), end, target, nullptr);
  slot.pathTarget = ToVec(target);
  TracePath(slot, ag->npos);
  // What the crowd's own request would leave behind, done at once so the path is known now.
  ag->partial = slot.partial;
  ag->targetRef = endRef;
  dtVcopy(ag->targetPos, end);
  ag->targetPathqRef = DT_PATHQ_INVALID;
  ag->targetReplan = false;
  ag->targetReplanTime = 0.0f;
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
  ag->boundary.reset();
  GiveCorridor(slot, *ag, 0, nullptr, 0);
  return true;
}

// The straightened path through the planned polygons, with a point wherever it enters one: the
// chunks handed to the crowd end there (so straightening a chunk agrees with straightening the
// whole path), and the length beyond each gives the distance left.
void NavigationService::TracePath(AgentSlot& slot, const float* start) {
  const std::size_t n = slot.path.size();
  slot.entry.assign(n, slot.pathTarget);
  slot.tail.assign(n, 0.0f);
  if (n < 2) return;
  const int capacity = static_cast<int>(n) * 2 + 4;
  _cornerScratch.resize(static_cast<std::size_t>(capacity) * 3);
  std::vector<dtPolyRef> refs(static_cast<std::size_t>(capacity));
  int count = 0;
  _query->findStraightPath(start, &slot.pathTarget.x, slot.path.data(), static_cast<int>(n), _cornerScratch.data(),
                           nullptr, refs.data(), &count, capacity, DT_STRAIGHTPATH_ALL_CROSSINGS);
  // Cumulative length to each vertex, then the entry point and remaining length per polygon.
  std::vector<float> along(static_cast<std::size_t>(count), 0.0f);
  for (int j = 1; j < count; ++j)
    along[static_cast<std::size_t>(j)] =
        along[static_cast<std::size_t>(j - 1)] +
        dtVdist(&_cornerScratch[static_cast<std::size_t>(j - 1) * 3], &_cornerScratch[static_cast<std::size_t>(j) * 3]);
  const float total = count > 0 ? along.back() : 0.0f;
  std::size_t poly = 0;
  std::vector<bool> seen(n, false);
  for (int j = 1; j < count; ++j) {
    const dtPolyRef entered = refs[static_cast<std::size_t>(j)];
    std::size_t k = poly + 1;
    while (k < n && slot.path[k] != entered) ++k;
    if (k >= n) continue;
    poly = k;
    if (seen[k]) continue;
    seen[k] = true;
    slot.entry[k] = ToVec(&_cornerScratch[static_cast<std::size_t>(j) * 3]);
    slot.tail[k] = total - along[static_cast<std::size_t>(j)];
  }
  // A polygon the straight path only touched takes the next entry point after it.
  for (std::size_t k = n - 1; k-- > 1;)
    if (!seen[k]) {
      slot.entry[k] = slot.entry[k + 1];
      slot.tail[k] = slot.tail[k + 1];
    }
}

// Sets the crowd's corridor to `kept` (the part still ahead of the agent) followed by the planned
// path from `from`, to kRefillBelow + kChunk polygons. Its target is the path's end once that is
// included, else the point where the straightened path leaves the chunk.
void NavigationService::GiveCorridor(AgentSlot& slot, dtCrowdAgent& ag, std::size_t from, const unsigned int* kept,
                                     int keptCount) {
  std::vector<unsigned int>& polys = _pathScratch;
  polys.assign(kept, kept + keptCount);
  const auto take = static_cast<std::size_t>(std::max(kChunk, kRefillBelow + kChunk - keptCount));
  const std::size_t last = std::min(slot.path.size() - 1, from + take - 1);
  polys.insert(polys.end(), slot.path.begin() + static_cast<std::ptrdiff_t>(from),
               slot.path.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  slot.pathEnd = last;
  float target[3];
  if (slot.WholePathGiven())
    dtVcopy(target, &slot.pathTarget.x);
  else
    dtVcopy(target, &slot.entry[last + 1].x);
  ag.corridor.setCorridor(target, polys.data(), static_cast<int>(polys.size()));
  ag.ncorners = ag.corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys, DT_CROWDAGENT_MAX_CORNERS,
                                        _query.get(), _crowd->getFilter(slot.filterIndex));
  slot.remainingValid = false;
}

// Hands the crowd the next chunk of the planned path when its corridor runs short.
void NavigationService::ExtendCorridor(AgentSlot& slot, dtCrowdAgent& ag) {
  if (slot.WholePathGiven() || ag.targetState != DT_CROWDAGENT_TARGET_VALID) return;
  // The crowd re-plans a corridor that ends short of its target once it is a second old; the
  // rest of this path is known, so keep that from happening.
  ag.targetReplanTime = 0.0f;
  if (ag.corridor.getPathCount() >= kRefillBelow && dtVdist(ag.npos, ag.corridor.getTarget()) >= kRefillDistance)
    return;
  // The corridor's end is where the last chunk ended, unless something re-planned it.
  const unsigned int last = ag.corridor.getLastPoly();
  if (slot.path[slot.pathEnd] != last) {
    auto it = std::find(slot.path.begin(), slot.path.end(), last);
    if (it == slot.path.end()) {
      Repath(slot);
      return;
    }
    slot.pathEnd = static_cast<std::size_t>(it - slot.path.begin());
    if (slot.WholePathGiven()) return;
  }
  const std::vector<unsigned int> kept(ag.corridor.getPath(), ag.corridor.getPath() + ag.corridor.getPathCount());
  GiveCorridor(slot, ag, slot.pathEnd + 1, kept.data(), static_cast<int>(kept.size()));
}

bool NavigationService::SetDestination(NavHandle handle, glm::vec3 target) {
  AgentSlot* slot = Slot(handle);
  if (!slot || !slot->agent) return false;
  NavMeshAgent& a = *slot->agent;
  dtCrowdAgent* ag = CrowdAgent(*slot);
  if (!ag) {
    if (!slot->warnedOffMesh)
      Log::Error("SetDestination on NavMeshAgent " + a.gameObject()->name() +
                 ", which is not on a navigation mesh; Warp it onto the mesh first");
    slot->warnedOffMesh = true;
    return false;
  }
  const dtQueryFilter* filter = _crowd->getFilter(slot->filterIndex);
  const glm::vec3 extents = DestinationExtents(a);
  dtPolyRef endRef = 0;
  float snapped[3];
  _query->findNearestPoly(&target.x, &extents.x, filter, &endRef, snapped);
  if (!endRef) return false;
  // A goal that stays inside the polygon the current path ends in (a chased target moving a
  // little) only moves the corridor's end; anything else plans afresh.
  if (a._hasPath && slot->WholePathGiven() && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
      ag->targetRef == endRef && ag->corridor.getLastPoly() == endRef &&
      ag->corridor.moveTargetPosition(snapped, _query.get(), filter) &&
      dtVdist(ag->corridor.getTarget(), snapped) < 1e-3f) {
    dtVcopy(ag->targetPos, snapped);
    a._destination = ToVec(snapped);
    slot->pathTarget = a._destination;
    ag->ncorners = ag->corridor.findCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys,
                                            DT_CROWDAGENT_MAX_CORNERS, _query.get(), filter);
    slot->remainingValid = false;
    return true;
  }
  a._destination = ToVec(snapped);
  a._hasPath = true;
  return Repath(*slot);
}

void NavigationService::ResetPath(NavHandle handle) {
  AgentSlot* slot = Slot(handle);
  if (!slot || !slot->agent) return;
  slot->agent->_hasPath = false;
  slot->remainingValid = false;
  slot->path.clear();
  slot->pathEnd = 0;
  if (slot->crowdIndex >= 0) _crowd->resetMoveTarget(slot->crowdIndex);
}

bool NavigationService::Warp(NavHandle handle, glm::vec3 position) {
  AgentSlot* slot = Slot(handle);
  if (!slot || !slot->agent) return false;
  NavMeshAgent& a = *slot->agent;
  a._hasPath = false;
  slot->path.clear();
  slot->pathEnd = 0;
  if (Place(*slot, position)) return true;
  if (a.updatePosition) a.transform()->SetPosition(position + kUp * a.baseOffset);
  slot->written = a.transform()->position();
  slot->hasWritten = true;
  return false;
}

bool NavigationService::IsOnNavMesh(NavHandle handle) const {
  const AgentSlot* slot = Slot(handle);
  return slot && slot->crowdIndex >= 0;
}

glm::vec3 NavigationService::Velocity(NavHandle handle) const {
  const AgentSlot* slot = Slot(handle);
  const dtCrowdAgent* ag = slot ? CrowdAgent(*slot) : nullptr;
  return ag ? ToVec(ag->vel) : glm::vec3(0.0f);
}

void NavigationService::SetVelocity(NavHandle handle, glm::vec3 velocity) {
  AgentSlot* slot = Slot(handle);
  dtCrowdAgent* ag = slot ? CrowdAgent(*slot) : nullptr;
  if (!ag) return;
  dtVcopy(ag->vel, &velocity.x);
  dtVcopy(ag->nvel, &velocity.x);
}

glm::vec3 NavigationService::NextPosition(NavHandle handle) const {
  const AgentSlot* slot = Slot(handle);
  if (!slot || !slot->agent) return glm::vec3(0.0f);
  if (const dtCrowdAgent* ag = CrowdAgent(*slot)) return ToVec(ag->npos);
  return slot->agent->transform()->position() - kUp * slot->agent->baseOffset;
}

float NavigationService::ExactRemaining(AgentSlot& slot, const dtCrowdAgent& ag) {
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  const dtQueryFilter* filter = _crowd->getFilter(slot.filterIndex);
  // findCorners leaves the corridor as it was, whatever its signature says.
  auto& corridor = const_cast<dtPathCorridor&>(ag.corridor);
  const int count = corridor.findCorners(corners, flags, polys, kMaxCorners, _query.get(), filter);
  float length = CornerLength(ag.npos, corners, count);
  // Beyond the corridor: the straightened path from where the corridor ends.
  if (!slot.WholePathGiven() && ag.targetState == DT_CROWDAGENT_TARGET_VALID) length += slot.tail[slot.pathEnd + 1];
  return length;
}

float NavigationService::RemainingDistance(NavHandle handle) {
  AgentSlot* slot = Slot(handle);
  const dtCrowdAgent* ag = slot ? CrowdAgent(*slot) : nullptr;
  if (!ag) return kInfinity;
  if (!slot->agent || !slot->agent->_hasPath) return 0.0f;
  if (!slot->remainingValid) {
    slot->remaining = ExactRemaining(*slot, *ag);
    slot->remainingValid = true;
  }
  return slot->remaining;
}

NavMeshPathStatus NavigationService::PathStatus(NavHandle handle) const {
  const AgentSlot* slot = Slot(handle);
  const dtCrowdAgent* ag = slot ? CrowdAgent(*slot) : nullptr;
  if (!ag || !slot->agent || !slot->agent->_hasPath) return NavMeshPathStatus::PathInvalid;
  return slot->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

// ---------------------------------------------------------------- obstacles

NavigationService::ObstacleSlot* NavigationService::Obstacle(NavHandle handle) {
  if (handle.index >= _obstacles.size()) return nullptr;
  ObstacleSlot& slot = _obstacles[handle.index];
  return slot.used && slot.generation == handle.generation ? &slot : nullptr;
}

NavHandle NavigationService::AddObstacle(NavMeshObstacle& obstacle) {
  assert(!_updating && "obstacles join between navigation steps, not during one");
  std::uint32_t index;
  if (!_freeObstacles.empty()) {
    index = _freeObstacles.back();
    _freeObstacles.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_obstacles.size());
    _obstacles.emplace_back();
  }
  ObstacleSlot& slot = _obstacles[index];
  slot.used = true;
  slot.obstacle = &obstacle;
  slot.carving = obstacle.carving;
  slot.shape = obstacle.WorldShape();
  if (slot.carving) MarkDirty(slot.shape);
  return {index, slot.generation};
}

void NavigationService::RemoveObstacle(NavHandle handle) {
  assert(!_updating && "obstacles leave between navigation steps, not during one");
  ObstacleSlot* slot = Obstacle(handle);
  if (!slot) return;
  if (slot->carving) MarkDirty(slot->shape);
  slot->used = false;
  slot->obstacle.Reset();
  if (++slot->generation == 0) slot->generation = 1;
  _freeObstacles.push_back(handle.index);
}

void NavigationService::MarkDirty(const NavMeshCarveShape& shape) {
  _dirtyRegions.emplace_back(shape.min, shape.max);
}

// Notices carving switched on or off, and obstacles moved or resized past their threshold.
void NavigationService::RefreshObstacles() {
  for (ObstacleSlot& slot : _obstacles) {
    const NavMeshObstacle* o = slot.obstacle.Get();
    if (!slot.used || !o) continue;
    if (o->carving != slot.carving) {
      const NavMeshCarveShape shape = o->WorldShape();
      MarkDirty(slot.carving ? slot.shape : shape);
      if (o->carving) MarkDirty(shape);
      slot.carving = o->carving;
      slot.shape = shape;
    } else if (slot.carving) {
      const NavMeshCarveShape shape = o->WorldShape();
      if (Moved(slot.shape, shape, o->carvingMoveThreshold)) {
        MarkDirty(slot.shape);
        MarkDirty(shape);
        slot.shape = shape;
      }
    }
  }
}

void NavigationService::ApplyCarving() {
  RefreshObstacles();
  if (_dirtyRegions.empty()) return;
  if (!_active) {
    _dirtyRegions.clear();
    return;
  }
  std::vector<NavMeshTileCoord> tiles;
  for (const auto& [min, max] : _dirtyRegions) _active->TilesTouching(min, max, tiles);
  _dirtyRegions.clear();
  _carveScratch.clear();
  for (const ObstacleSlot& slot : _obstacles)
    if (slot.used && slot.carving && slot.obstacle) _carveScratch.push_back(slot.shape);
  _active->RebuildTiles(tiles, _carveScratch);
  _carvedTileRebuilds += static_cast<int>(tiles.size());
  RepairAfterRebuild();
}

// Rebuilt tiles have new polygon references: put agents standing on them back on the mesh and
// re-plan every path that crossed them (the crowd would do it too, but over several frames).
void NavigationService::RepairAfterRebuild() {
  if (!_crowd) return;
  for (AgentSlot& slot : _agents) {
    NavMeshAgent* a = slot.agent.Get();
    dtCrowdAgent* ag = CrowdAgent(slot);
    if (!slot.used || !a || !ag) continue;
    const dtQueryFilter* filter = _crowd->getFilter(slot.filterIndex);
    slot.remainingValid = false;
    if (!_query->isValidPolyRef(ag->corridor.getFirstPoly(), filter)) {
      const glm::vec3 extents = PlacementExtents(*a);
      dtPolyRef ref = 0;
      float nearest[3];
      _query->findNearestPoly(ag->npos, &extents.x, filter, &ref, nearest);
      if (!ref) {
        TakeOffMesh(slot);
        continue;
      }
      ag->corridor.reset(ref, nearest);
      ag->boundary.reset();
      dtVcopy(ag->npos, nearest);
      if (a->_hasPath)
        Repath(slot);
      else
        _crowd->resetMoveTarget(slot.crowdIndex);
      continue;
    }
    if (!a->_hasPath) continue;
    bool valid = ag->corridor.isValid(ag->corridor.getPathCount(), _query.get(), filter);
    for (std::size_t i = slot.pathEnd + 1; valid && i < slot.path.size(); ++i)
      valid = _query->isValidPolyRef(slot.path[i], filter);
    if (!valid) Repath(slot);
  }
}

// ---------------------------------------------------------------- frame step

void NavigationService::SyncBeforeStep(AgentSlot& slot) {
  NavMeshAgent* a = slot.agent.Get();
  if (!a) return;
  if (a->updatePosition) {
    // Game code moved the transform: the agent goes there, path kept.
    const glm::vec3 p = a->transform()->position();
    if (slot.hasWritten && glm::distance(p, slot.written) > kTeleportThreshold) {
      if (!Place(slot, p - kUp * a->baseOffset)) {
        slot.written = p;
        slot.hasWritten = true;
      }
    }
  } else {
    slot.hasWritten = false;
  }
  dtCrowdAgent* ag = CrowdAgent(slot);
  if (!ag) return;
  slot.filterIndex = FilterIndex(a->areaMask);
  float maxSpeed = std::max(a->speed, 0.0f);
  if (a->_hasPath) ExtendCorridor(slot, *ag);
  if (a->_hasPath) {
    if (a->_isStopped) {
      maxSpeed = 0.0f;
    } else {
      // Distance left from last step's corners; exact only when they reach the path's end.
      float left = CornerLength(ag->npos, ag->cornerVerts, ag->ncorners);
      // The corners' end is the path's end only once the whole path is in the corridor.
      const bool wholePath = slot.WholePathGiven() || ag->targetState != DT_CROWDAGENT_TARGET_VALID;
      bool toEnd = wholePath && (ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END));
      const float accel = std::max(a->acceleration, 0.01f);
      const float stop = std::max(a->stoppingDistance, 0.0f);
      const float braking = maxSpeed * maxSpeed / (2.0f * accel);
      if (!toEnd && left - stop <= braking) {
        left = ExactRemaining(slot, *ag);
        toEnd = true;
      }
      if (toEnd) {
        const float beyondStop = left - stop;
        if (beyondStop <= 0.0f)
          maxSpeed = 0.0f;
        else if (a->autoBraking)
          maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * accel * beyondStop));
      }
    }
  }
  const bool visibility = (_stepCount + static_cast<unsigned int>(slot.crowdIndex)) % kVisibilityEvery == 0;
  // The neighbours found at the last step, nearest first, at squared distances.
  const float half = ag->params.collisionQueryRange * 0.5f;
  const Company company = ag->nneis == 0                   ? Company::None
                          : ag->neis[0].dist > half * half ? Company::Far
                                                           : Company::Near;
  const dtCrowdAgentParams params = MakeParams(*a, slot.filterIndex, maxSpeed, visibility, company);
  _crowd->updateAgentParameters(slot.crowdIndex, &params);
}

void NavigationService::WriteTransform(AgentSlot& slot, float dt) {
  NavMeshAgent* a = slot.agent.Get();
  const dtCrowdAgent* ag = CrowdAgent(slot);
  if (!a || !ag) return;
  slot.remainingValid = false;
  if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
    TakeOffMesh(slot);
    return;
  }
  Transform* t = a->transform();
  if (a->updatePosition) {
    t->SetPosition(ToVec(ag->npos) + kUp * a->baseOffset);
    slot.written = t->position();
    slot.hasWritten = true;
  }
  if (a->updateRotation && dt > 0.0f) {
    // Face the steering direction (the actual velocity once steering has nothing to say).
    glm::vec2 dir(ag->dvel[0], ag->dvel[2]);
    if (glm::dot(dir, dir) < 1e-6f) dir = glm::vec2(ag->vel[0], ag->vel[2]);
    if (glm::dot(dir, dir) > 1e-4f) {
      const float targetYaw = std::atan2(dir.x, dir.y);
      const glm::vec3 forward = t->forward();
      const float currentYaw =
          (forward.x * forward.x + forward.z * forward.z) > 1e-8f ? std::atan2(forward.x, forward.z) : targetYaw;
      const float delta = std::remainder(targetYaw - currentYaw, 2.0f * glm::pi<float>());
      const float maxStep = glm::radians(std::max(a->angularSpeed, 0.0f)) * dt;
      const float step = std::clamp(delta, -maxStep, maxStep);
      t->SetRotation(glm::angleAxis(currentYaw + step, kUp));
    }
  }
}

void NavigationService::Update(float dt) {
  _updating = true;
  if (_insideUpdateHook) _insideUpdateHook();
  ApplyCarving();
  for (AgentSlot& slot : _agents)
    if (slot.used) SyncBeforeStep(slot);
  if (_crowd && dt > 0.0f) {
    ++_stepCount;
    _crowd->update(dt, nullptr);
    for (AgentSlot& slot : _agents)
      if (slot.used) WriteTransform(slot, dt);
  }
  _updating = false;
}

}  // namespace Engine
