/*
 * Lays out a generated location: floor tiles, an optional frame, a navigation mesh, then props,
 * enemies with waypoints and possibly a T-Rex. Initialize must come first, as it clears the
 * previous load and fixes the seed. GenerateLevel then runs steps that depend on each other: the
 * floor's size places the grid, and the grid supplies the cells. Props, enemies and waypoints
 * share one pool of free cells, each handed out once. The seeded generator repeats floor and props
 * while the location's level stays the same; the other varies enemy picks and places on each load.
 */
#include "game/Gameplay/Levels/Generation/LevelGenerator.h"

#include "game/Gameplay/Enemies/AI/Waypoint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/Camera/Camera.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Noise.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Store/Prefs.h"
#include "game/Common/DataStructures/RuntimeSets/RandomWeighted.h"
#include "game/Gameplay/Levels/Generation/EnemyGenerationList.h"
#include "game/Gameplay/Shop/UpgradeLevel.h"
#include "game/Infrastructure/Factory/IGameFactory.h"
#include "game/Infrastructure/PlayerProgress/ILoadSaveSerice.h"
#include "game/Infrastructure/PlayerProgress/PrefsKeys.h"

namespace Gameplay::Levels::Generation {
namespace {

using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::LevelType;
using Common::DataStructures::RuntimeSets::RandomWeighted;

glm::quat Yaw(float degrees) {
  return Engine::Transform::EulerToQuat(glm::vec3(0.0f, degrees, 0.0f));
}

// The world size of a tile: its renderers' bounds together.
glm::vec3 TileSize(const Engine::GameObject& tile) {
  bool any = false;
  Engine::Bounds all;
  for (auto* renderer : tile.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
    const Engine::Bounds b = renderer->bounds();
    // The union starts from the first renderer's bounds, which keeps the default-constructed box
    // out of the result.
    if (!any) {
      all = b;
      any = true;
    } else {
      all.Encapsulate(b.min());
      all.Encapsulate(b.max());
    }
  }
  return all.size();
}

}  // namespace

LevelGenerator::LevelGenerator(Infrastructure::Factory::IGameFactory& gameFactory,
                               Infrastructure::PlayerProgress::ILoadSaveSerice& loadService)
    : _gameFactory(gameFactory), _loadService(loadService) {}

// ---- the seed's rule

LevelType LevelGenerator::LocationTrack(LevelName level) {
  // The content check relies on this exception to report a generator asset whose location has no
  // upgrade track.
  switch (level) {
    case LevelName::Forest:
      return LevelType::Forest;
    case LevelName::Mountains:
      return LevelType::Mountains;
    default:
      throw std::invalid_argument(fmt::format("Unknown level type: {}", Engine::EnumToString(level)));
  }
}

// Built from the enum value's name, so renaming a location loses its saved level and seed.
std::string LevelGenerator::LevelLastGeneratedKey(LevelName level) {
  return Engine::EnumToString(level) + LevelLastGenerated;
}

std::string LevelGenerator::SeedKeyOf(LevelName level) {
  return Engine::EnumToString(level) + SeedKey;
}

// Ties a layout to the location's upgrade level: loads at the same level reuse the stored seed,
// and a changed level draws and stores a new one.
int LevelGenerator::ChooseSeed(LevelName level) {
  const int current = Shop::UpgradeLevel::LoadLevel(LocationTrack(level), _loadService);
  Engine::PrefsStore& store = Engine::Prefs::Store();
  const std::string lastKey = LevelLastGeneratedKey(level);
  const std::string seedKey = SeedKeyOf(level);
  // The fallback of -1 marks a location never generated. If level 2 was saved and the level is
  // still 2, the old seed returns; at level 3 a new one is drawn.
  if (store.GetInt(lastKey, -1) == current) {
    if (store.HasKey(seedKey)) return store.GetInt(seedKey);
    // Kept as drawn: a missing seed is not written, so the next load draws again.
    return Engine::Random::Global().Next();
  }
  store.SetInt(lastKey, current);
  const int seed = Engine::Random::Global().Next();
  store.SetInt(seedKey, seed);
  return seed;
}

void LevelGenerator::Initialize(LevelGeneratorData* levelGeneratorData, Engine::Transform* playerSpawnPlace,
                                Engine::Transform* levelRoot, Engine::Camera* mainCamera) {
  _levelGeneratorData = levelGeneratorData;
  _playerSpawnPlace = playerSpawnPlace;
  _levelRoot = levelRoot;
  _mainCamera = mainCamera;
  // Everything from the previous load is dropped before the first early return, so a load that
  // cannot generate never hands out old cells or folders.
  _generated = false;
  _usable = false;
  _outOfCellsLogged = false;
  _enemies.clear();
  _tRexInstance.Reset();
  _navMeshSurface.Reset();
  _propsFolder.Reset();
  _enemiesInspectorFolder.Reset();
  _waypointsInspectorFolder.Reset();
  _generationGridProbabilities.clear();
  _availableCells.clear();

  if (!levelGeneratorData) {
    Engine::Log::Error("Level generator: the level has no generator data; it loads without a generated layout");
    _randomNonSeeded.SetSeed(static_cast<std::uint64_t>(Engine::Random::Global().Next()));
    return;
  }
  // Throws for a location without an upgrade track, before the faults are looked at, and leaves
  // the generator unusable.
  _seed = ChooseSeed(levelGeneratorData->levelName);
  _randomSeeded.SetSeed(static_cast<std::uint64_t>(_seed));
  // Seeded from the engine's generator rather than the stored seed, so enemy picks and places can
  // differ between loads of the same layout.
  _randomNonSeeded.SetSeed(static_cast<std::uint64_t>(Engine::Random::Global().Next()));

  const auto faults = levelGeneratorData->Faults();
  if (!faults.empty()) {
    std::string all;
    for (const auto& fault : faults) all += fmt::format("; {}: {}", fault.field, fault.message);
    Engine::Log::Error(fmt::format("Level generator: {} cannot generate{}; the level loads without a generated layout",
                                   levelGeneratorData->name(), all));
    return;
  }
  // Reached only with fault-free data; GenerateLevel does nothing while this is false.
  _usable = true;
}

// ---- generation

void LevelGenerator::GenerateLevel() {
  LevelGeneratorData* data = _levelGeneratorData.Get();
  Engine::Transform* root = _levelRoot.Get();
  // The data and the root are asked for again, since either may have gone since Initialize.
  if (!_usable || !data || !root) return;

  // 1. the navigation surface, at the root's origin
  _navMeshSurface = _gameFactory.CreateNavMeshSurface(root);
  // Without a navigation surface the floor and frame hang directly from the root, and the mesh
  // step is skipped.
  Engine::Transform* surface = _navMeshSurface ? _navMeshSurface->transform() : root;
  if (_navMeshSurface) surface->SetLocalPosition(glm::vec3(0.0f));

  // 2.-3. the floor and the border
  CreateFloor(surface);
  if (data->locationFrame) {
    Engine::GameObject* frame = _gameFactory.CreateObject(*data->locationFrame, surface->position(),
                                                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f), surface);
    if (frame) frame->SetName("LocationFrame");
  }

  // 4. the mesh is built before anything stands on the floor
  if (auto* navMesh = _navMeshSurface.Get()) {
    // A failed build is only logged; the props and enemies are still placed.
    if (navMesh->BuildNavMesh())
      Engine::Log::Info("Nav mesh built");
    else
      Engine::Log::Error("Level generator: " + data->name() + " gave no walkable floor for the navigation mesh");
  }

  // 5.-8.
  CreatePerlinDistribution();
  // Props draw first, so their cells come from the untouched grid and repeat with the seed.
  // Reordering these steps would change the layout that a stored seed gives.
  CreateProps();
  CreateEnemies();
  CreateTRex();
  // Set last, so RemoveAvailableSpawnPoint hands out grid cells only once the whole layout stands.
  _generated = true;
}

// Places the tiles row by row and measures the map on the way. CellPosition depends on the width
// and length stored at the end, so this must run before the grid is made.
void LevelGenerator::CreateFloor(Engine::Transform* parent) {
  LevelGeneratorData& data = *_levelGeneratorData;
  const int width = data.widthInTiles.Value();
  const int length = data.lengthInTiles.Value();
  const float widthOffset = data.widthOffset.Value();
  const float lengthOffset = data.lengthOffset.Value();
  glm::vec3 size(0.0f);
  float z = 0.0f;
  for (int j = 0; j < length; ++j) {
    float x = _zeroXOffset + widthOffset;
    for (int i = 0; i < width; ++i) {
      // Tile kind and quarter turn are both drawn before the tile is created, so each tile uses
      // the same draws whether or not the factory returns an object. The turns are 0, 90, 180 and
      // 270 degrees.
      const int index = RandomWeighted::GetRandomWeightedIndex(data.tileGenerationRelativeProbabilities, _randomSeeded);
      const float yaw = static_cast<float>(_randomSeeded.Next(0, 4) * 90);
      const Engine::GameObject& prefab = *data.groundTiles[static_cast<std::size_t>(index)];
      Engine::GameObject* tile = _gameFactory.CreateObject(prefab, parent->position(), Yaw(yaw), parent);
      if (!tile) continue;
      tile->SetName(fmt::format("Tile{}-{}", j, i));
      size = TileSize(*tile);
      // The first tile gives the half size that puts the floor's edge, not a tile's centre, at the
      // offset: tiles 10 wide with no offset stand at 5, 15, 25.
      if (j == 0 && i == 0) {
        _zeroXOffset = size.x * 0.5f;
        _zeroZOffset = size.z * 0.5f;
        x = _zeroXOffset + widthOffset;
        z = _zeroZOffset + lengthOffset;
      }
      tile->transform()->SetLocalPosition(glm::vec3(x, 0.0f, z));
      x += size.x;
    }
    z += size.z;
  }
  // One tile's size stands for all of them, so the map's extent is right only when the tiles share
  // a square footprint.
  _mapWidth = size.x * static_cast<float>(width);
  _mapLength = size.z * static_cast<float>(length);
}

void LevelGenerator::CreatePerlinDistribution() {
  const LevelGeneratorData& data = *_levelGeneratorData;
  // The two lists run in parallel: the weight at an index belongs to the cell at that index, and
  // both must be changed together.
  _generationGridProbabilities.clear();
  _availableCells.clear();
  const float rows = static_cast<float>(data.gridHeight);
  const float columns = static_cast<float>(data.gridWidth);
  // Cells around the player's spawn stay empty: a tree or a raptor there would stand on the
  // player (or block the way in) at the first frame.
  const glm::vec3 spawn = _playerSpawnPlace ? _playerSpawnPlace->position() : glm::vec3(0.0f);
  const float keepClear = static_cast<float>(data.minDistanceToPlayerSpawn);
  for (int r = 0; r < data.gridHeight; ++r)
    for (int c = 0; c < data.gridWidth; ++c) {
      if (_playerSpawnPlace) {
        glm::vec3 away = CellPosition(r, c) - spawn;
        // Height is ignored, so a spawn place above or below the floor still clears the cells
        // around it.
        away.y = 0.0f;
        if (glm::length(away) <= keepClear) continue;
      }
      // Neighbouring cells sample nearby points of the noise, so weights change gradually and form
      // denser and sparser patches. With a scale of 5 and 20 columns, each column moves the sample
      // by 0.25.
      const float noise = Engine::PerlinNoise(data.perlinScale * static_cast<float>(c) / columns,
                                              data.perlinScale * static_cast<float>(r) / rows);
      _availableCells.emplace_back(r, c);
      // Dividing each weight by the number of grid cells leaves the ratios between cells, and so
      // their chances, as they were.
      _generationGridProbabilities.push_back(noise / columns / rows);
    }
}

glm::vec3 LevelGenerator::CellPosition(int row, int column) const {
  const LevelGeneratorData& data = *_levelGeneratorData;
  const float f = data.fractionOfMapOccupied;
  // The unused part of the map is split evenly between both sides. With a width of 100, a fraction
  // of 0.8, 10 columns and no offset, column 0 lies at 10 and column 9 at 82.
  const float m = (1.0f - f) * 0.5f;
  const float x = data.widthOffset.Value() + m * _mapWidth +
                  _mapWidth * f * static_cast<float>(column) / static_cast<float>(data.gridWidth);
  const float z = data.lengthOffset.Value() + m * _mapLength +
                  _mapLength * f * static_cast<float>(row) / static_cast<float>(data.gridHeight);
  // The grid is laid out in the root's space, like the floor.
  const glm::vec3 local(x, 0.0f, z);
  return _levelRoot ? _levelRoot->position() + local : local;
}

std::optional<std::pair<int, int>> LevelGenerator::TakeCell(Engine::Random& random) {
  if (_availableCells.empty()) {
    // Warned about once per load, since each later request would otherwise repeat the message.
    if (!_outOfCellsLogged)
      Engine::Log::Warning(
          "Level generator: " + (_levelGeneratorData ? _levelGeneratorData->name() : std::string("?")) +
          " has no free grid cell left; nothing more is placed on the grid");
    _outOfCellsLogged = true;
    return std::nullopt;
  }
  // This draw uses the weights as they stand; the rescaling below affects only the draws after it.
  const int index = RandomWeighted::GetRandomWeightedIndex(_generationGridProbabilities, random);
  double sum = 0.0;
  for (float weight : _generationGridProbabilities)
    if (std::isfinite(weight)) sum += weight;
  // Keeps the weights from shrinking as cells are removed: 1, 1 and 2 become 0.25, 0.25 and 0.5,
  // and once the last is taken the next call makes the others 0.5 each. If nothing positive is
  // left, all cells become equally likely.
  for (float& weight : _generationGridProbabilities) weight = sum > 0.0 ? static_cast<float>(weight / sum) : 1.0f;
  const auto at = static_cast<std::ptrdiff_t>(index);
  const auto cell = _availableCells[static_cast<std::size_t>(index)];
  // Both lists lose the same index, which keeps each weight beside its cell.
  _availableCells.erase(_availableCells.begin() + at);
  _generationGridProbabilities.erase(_generationGridProbabilities.begin() + at);
  return cell;
}

// Cell and yaw come from the caller's generator, which decides whether the place repeats with the
// seed. The cell stays taken even if the caller rejects the place.
std::optional<SpawnTransform> LevelGenerator::TakeSpawnTransform(Engine::Random& random) {
  const auto cell = TakeCell(random);
  if (!cell) return std::nullopt;
  SpawnTransform spawn;
  spawn.SpawnPoint = CellPosition(cell->first, cell->second);
  spawn.Rotation = Yaw(static_cast<float>(random.NextDouble() * 360.0));
  return spawn;
}

Engine::Transform* LevelGenerator::Folder(const char* name) {
  // Needs a live level root, which GenerateLevel has checked before any folder is made.
  Engine::GameObject* folder = _gameFactory.CreateEmptyObject(name, _levelRoot->position());
  folder->transform()->SetParent(_levelRoot.Get(), true);
  return folder->transform();
}

void LevelGenerator::CreateProps() {
  LevelGeneratorData& data = *_levelGeneratorData;
  _propsFolder = Folder("Props");
  std::vector<int> counts;
  counts.reserve(data.props.size());
  // All counts are drawn before any cell is taken. A count of 5 with variance 2 gives 3 to 7, both
  // ends included, and each prop appears at least once if cells allow.
  for (const Prop& prop : data.props)
    counts.push_back(std::max(1, prop.count + _randomSeeded.Next(-prop.variance, prop.variance + 1)));
  const int scales = static_cast<int>(data.availableScales.size());
  for (std::size_t p = 0; p < data.props.size(); ++p)
    for (int n = 0; n < counts[p]; ++n) {
      const auto spawn = TakeSpawnTransform(_randomSeeded);
      // An empty grid ends the whole step, so the props listed later are the ones left out.
      if (!spawn) return;
      Engine::GameObject* copy =
          _gameFactory.CreateObject(*data.props[p].prefab, spawn->SpawnPoint, spawn->Rotation, _propsFolder.Get());
      // Drawn even when no copy was made, so the seeded sequence does not shift. The factor
      // multiplies the template's own scale.
      const float scale = data.availableScales[static_cast<std::size_t>(_randomSeeded.Next(0, scales))];
      if (copy) copy->transform()->SetLocalScale(copy->transform()->localScale() * scale);
    }
}

// ---- enemies

int LevelGenerator::KindLevel(EnemyGenerationData& kind, bool exhausted) {
  // Needs a set prefab, which the caller checks first. It also writes the saved counter, so it is
  // more than a lookup.
  EnemyGenerationList& list = *_levelGeneratorData->enemyData;
  const std::string key = Infrastructure::PlayerProgress::PrefsKeys::DinoLevelKey(kind.prefab->name());
  Engine::PrefsStore& store = Engine::Prefs::Store();
  if (!exhausted) {
    // The saved level is only ever raised here: a stored 4 stays when the table says 3, though the
    // enemy itself still gets 3.
    if (!store.HasKey(key) || store.GetInt(key) < kind.level) store.SetInt(key, kind.level);
    return kind.level;
  }
  // Past the table every kind grows one level per generation, on its first pick.
  if (!kind._levelRaised) {
    // With 4 saved, the first pick saves and returns 5; later picks in the same generation read
    // that 5 back.
    const int raised = list.HighestLevel(*kind.prefab) + 1;
    store.SetInt(key, raised);
    kind._levelRaised = true;
    return raised;
  }
  return list.HighestLevel(*kind.prefab);
}

void LevelGenerator::CreateEnemies() {
  LevelGeneratorData& data = *_levelGeneratorData;
  _enemiesInspectorFolder = Folder("Enemies");
  // Made before the early returns below, so CreateWaypoint still works in a location without
  // enemies.
  _waypointsInspectorFolder = Folder("Waypoints");
  EnemyGenerationList* list = data.enemyData.Get();
  if (!list || list->enemyData.empty() || data.maxNumOfEnemies <= 0) return;

  const int level = Shop::UpgradeLevel::LoadLevel(LocationTrack(data.levelName), _loadService);
  const auto choice = list->ChooseEntry(level);
  if (choice.index < 0 || choice.index >= static_cast<int>(list->enemyData.size())) {
    Engine::Log::Error(fmt::format("Level generator: {} has no enemy entry {} for level {}; no enemies are placed",
                                   data.name(), choice.index, level));
    return;
  }
  LevelEnemies& entry = list->enemyData[static_cast<std::size_t>(choice.index)];
  if (entry.enemies.empty()) {
    Engine::Log::Error(fmt::format("Level generator: {} entry {} lists no enemy kind; no enemies are placed",
                                   data.name(), choice.index));
    return;
  }

  std::vector<EnemyGenerationData*> kinds;
  if (list->cyclicChange) {
    const int n = static_cast<int>(entry.enemies.size());
    // The second modulo keeps a negative seed in range: -1 with 3 kinds gives 2, so kinds 2 and 0
    // are used. The next use, with seed 0, takes kinds 0 and 1.
    const int first = ((list->seed % n) + n) % n;
    kinds.push_back(&entry.enemies[static_cast<std::size_t>(first)]);
    // An entry with a single kind lists it twice, and each listing draws its own amount.
    kinds.push_back(&entry.enemies[static_cast<std::size_t>((first + 1) % n)]);
    ++list->seed;
  } else {
    for (auto& kind : entry.enemies) kinds.push_back(&kind);
  }

  struct Record {
    EnemyGenerationData* kind;
    int amount;
  };
  std::vector<Record> records;
  for (EnemyGenerationData* kind : kinds) {
    // Cleared for each generation, so that KindLevel can raise a kind once more past the table.
    kind->_levelRaised = false;
    // An amount of 3 with variance 1 gives 2 or 3, as the upper end is excluded. Variance 0 would
    // leave an empty range, so it takes the amount without a draw.
    const int amount =
        kind->amountVariance == 0
            ? kind->amount
            : std::max(0, kind->amount + _randomSeeded.Next(-kind->amountVariance, kind->amountVariance));
    records.push_back({kind, amount});
  }

  for (int pick = 0; pick < data.maxNumOfEnemies && !records.empty(); ++pick) {
    // Each remaining kind is equally likely, whatever its amount. With amounts 2 and 1 and a high
    // enough limit, the loop ends after three picks.
    const int index = _randomNonSeeded.Next(static_cast<int>(records.size()));
    Record& record = records[static_cast<std::size_t>(index)];
    if (!record.kind->prefab) break;  // content validation names it
    const int kindLevel = KindLevel(*record.kind, choice.exhausted);
    PlaceEnemy(*record.kind, kindLevel, pick);
    if (record.amount-- == 1) {
      if (records.size() == 1) break;
      // Invalidates the record reference taken above, so nothing may use it after this.
      records.erase(records.begin() + index);
    }
  }
  // The templates' own level goes back to the configured default here once enemies carry one.
}

void LevelGenerator::PlaceEnemy(EnemyGenerationData& kind, int level, int pick) {
  const LevelGeneratorData& data = *_levelGeneratorData;
  const glm::vec3 spawnPlace = _playerSpawnPlace ? _playerSpawnPlace->position() : glm::vec3(0.0f);
  std::optional<SpawnTransform> spawn;
  // Cells near the player's spawn are already left out of the grid, so retries matter mostly when
  // there is no spawn place and the distance is measured from the world origin. Rejected cells are
  // not returned to the pool, and the last one drawn is used even if it is too near.
  for (int attempt = 0; attempt < EnemyPlacementAttempts; ++attempt) {
    auto next = TakeSpawnTransform(_randomNonSeeded);
    if (!next) break;
    spawn = next;
    if (glm::distance(spawn->SpawnPoint, spawnPlace) > static_cast<float>(data.minDistanceToPlayerSpawn)) break;
  }
  if (!spawn) return;

  // Through the factory's enemy operations: the copy is made switched off, gets its waypoints and
  // weapons, and wakes with them.
  Engine::GameObject* enemy =
      _gameFactory.SpawnEnemy(*kind.prefab, spawn->SpawnPoint, spawn->Rotation, _enemiesInspectorFolder.Get());
  if (!enemy) return;
  GeneratedEnemy placed;
  placed.enemy = enemy;
  placed.level = level;
  placed.colorId = kind.ColorId();
  // Both limits are included: 2 and 4 give two, three or four waypoints. The count is seeded,
  // while the waypoints' places are not.
  const int waypoints = _randomSeeded.Next(data.minWaypointCount, data.maxWaypointCount + 1);
  std::vector<Gameplay::Enemies::AI::Waypoint*> points;
  for (int w = 0; w < waypoints; ++w) {
    Engine::GameObject* waypoint = CreateWaypoint(fmt::format("Waypoint{}-{}", pick, w));
    // Fewer waypoints than drawn are accepted, so the enemy is still set up with those it got.
    if (!waypoint) break;
    placed.waypoints.emplace_back(waypoint);
    if (auto* point = waypoint->GetComponent<Gameplay::Enemies::AI::Waypoint>()) points.push_back(point);
  }
  // Comes after the waypoints exist, because the enemy receives the finished list here.
  _gameFactory.ConfigureEnemy(*enemy, Engine::Camera::main(), points);
  _enemies.push_back(std::move(placed));
}

void LevelGenerator::CreateTRex() {
  const LevelGeneratorData& data = *_levelGeneratorData;
  // Checked before any draw, as an index cannot be drawn from an empty list.
  if (data.trexPrefabs.empty() || data.availableTRexPositions.empty()) return;
  if (!(_randomSeeded.NextDouble() > data.generationProbability)) return;
  const auto& prefab =
      data.trexPrefabs[static_cast<std::size_t>(_randomSeeded.Next(static_cast<int>(data.trexPrefabs.size())))];
  // The place comes from the data's own list, so the T-Rex takes no grid cell.
  const auto& place = data.availableTRexPositions[static_cast<std::size_t>(
      _randomSeeded.Next(static_cast<int>(data.availableTRexPositions.size())))];
  if (!prefab || !place) return;
  // Built as every spawned enemy is, so a T-Rex gets the body of its level before it starts.
  _tRexInstance = _gameFactory.SpawnEnemy(*prefab, place->position(), place->rotation(), _levelRoot.Get());
  // The empty list means that a T-Rex gets no waypoints.
  if (_tRexInstance) _gameFactory.ConfigureEnemy(*_tRexInstance.Get(), Engine::Camera::main(), {});
}

// ---- cells for the loading state

glm::vec3 LevelGenerator::RemoveAvailableSpawnPoint() {
  // The caller gets a position in every case. A yaw is drawn along with the cell and discarded.
  if (const auto spawn = _generated ? TakeSpawnTransform(_randomNonSeeded) : std::nullopt) return spawn->SpawnPoint;
  Engine::Log::Warning("Level generator: no free cell to hand out; the player's spawn place is given");
  return _playerSpawnPlace ? _playerSpawnPlace->position() : glm::vec3(0.0f);
}

Engine::GameObject* LevelGenerator::CreateWaypoint(const std::string& name) {
  // The folder is tested rather than the generated flag, because PlaceEnemy asks for waypoints
  // while generation is still running.
  if (!_waypointsInspectorFolder) return nullptr;  // nothing generated in this load
  const auto spawn = TakeSpawnTransform(_randomNonSeeded);
  // Null also means that the grid has run out of cells, so callers must check the result even
  // after a successful generation.
  if (!spawn) return nullptr;
  return _gameFactory.CreateWaypoint(name.empty() ? "Waypoint" : name, spawn->SpawnPoint,
                                     _waypointsInspectorFolder.Get());
}

}  // namespace Gameplay::Levels::Generation
