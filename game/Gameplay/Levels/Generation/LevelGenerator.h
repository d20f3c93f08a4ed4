#pragma once
// Lays out a generated location inside its level copy: a floor of weighted, rotated tiles and the
// location's border, the navigation mesh built on them, props over a grid weighted by Perlin
// noise, enemies with patrol waypoints and sometimes a T-Rex. Floor and props come from a seed
// stored per location ("<Location>Seed") and kept until the location's upgrade level changes
// ("<Location>LevelLastGenerated"), so a visit finds the layout of the previous one until then.
// The cells left over are handed out for villagers, lootboxes and waypoints until the next load.
//
// Which generator each draw uses: floor tiles and yaws, prop counts, cells, yaws and scales,
// enemy amounts, single enemies' waypoint counts and the T-Rex draws are seeded; the enemy kind,
// enemy cells and yaws, waypoint cells and yaws and the loader's cells come from a generator
// reseeded from the engine's on every Initialize; a looping enemy entry from the engine's own.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/Object.h"
#include "engine/Core/Random.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Common/ConstantsAndEnums/LevelType.h"
#include "game/Gameplay/Levels/Generation/ILevelGenerator.h"
#include "game/Gameplay/Levels/Generation/LevelGeneratorData.h"

namespace Engine {
class GameObject;
class NavMeshSurface;
}  // namespace Engine
namespace Infrastructure::Factory {
class IGameFactory;
}
namespace Infrastructure::PlayerProgress {
class ILoadSaveSerice;
}

namespace Gameplay::Levels::Generation {

struct EnemyGenerationData;

// One enemy the last generation placed, with what its patrol and look are given.
struct GeneratedEnemy {
  Engine::Ref<Engine::GameObject> enemy;
  std::vector<Engine::Ref<Engine::GameObject>> waypoints;
  int level = 1;    // the level of its kind in this generation
  int colorId = 0;  // its kind's colour
};

class LevelGenerator final : public ILevelGenerator {
public:
  static constexpr const char* LevelLastGenerated = "LevelLastGenerated";
  static constexpr const char* SeedKey = "Seed";
  // Attempts at a cell farther than minDistanceToPlayerSpawn, per enemy; each takes a cell.
  static constexpr int EnemyPlacementAttempts = 5;

  LevelGenerator(Infrastructure::Factory::IGameFactory& gameFactory,
                 Infrastructure::PlayerProgress::ILoadSaveSerice& loadService);

  // Chooses the seed (below) and resets both generators. Data that cannot generate is logged once,
  // naming the asset and field; GenerateLevel then builds nothing.
  void Initialize(LevelGeneratorData* levelGeneratorData, Engine::Transform* playerSpawnPlace,
                  Engine::Transform* levelRoot, Engine::Camera* mainCamera) override;
  void GenerateLevel() override;
  // A free cell, taken with the non-seeded generator. With no cell left: the player's spawn place
  // (logged), so what stands there is at least on the floor.
  [[nodiscard]] glm::vec3 RemoveAvailableSpawnPoint() override;
  Engine::GameObject* CreateWaypoint(const std::string& name) override;

  // ---- the seed's rule
  // The upgrade track a generated location follows: the forest's and the mountains' own. Any other
  // level throws std::invalid_argument "Unknown level type: <name>".
  [[nodiscard]] static Common::ConstantsAndEnums::LevelType LocationTrack(Common::ConstantsAndEnums::LevelName level);
  [[nodiscard]] static std::string LevelLastGeneratedKey(Common::ConstantsAndEnums::LevelName level);
  [[nodiscard]] static std::string SeedKeyOf(Common::ConstantsAndEnums::LevelName level);

  // ---- what the last generation made
  [[nodiscard]] int Seed() const noexcept { return _seed; }
  [[nodiscard]] bool Generated() const noexcept { return _generated; }
  [[nodiscard]] const std::vector<GeneratedEnemy>& Enemies() const noexcept { return _enemies; }
  [[nodiscard]] Engine::GameObject* TRexInstance() const { return _tRexInstance.Get(); }
  [[nodiscard]] Engine::NavMeshSurface* NavMeshSurface() const { return _navMeshSurface.Get(); }
  [[nodiscard]] float MapWidth() const noexcept { return _mapWidth; }
  [[nodiscard]] float MapLength() const noexcept { return _mapLength; }
  [[nodiscard]] std::size_t AvailableCellCount() const noexcept { return _availableCells.size(); }

  // ---- the placement grid (public for its rules' tests)
  // Fills the cells and their noise weights for the current data, leaving out the cells within
  // minDistanceToPlayerSpawn of the player's spawn place.
  void CreatePerlinDistribution();
  // The floor position of a cell.
  [[nodiscard]] glm::vec3 CellPosition(int row, int column) const;
  // Takes a free cell by weight with `random`, then normalises the weights (every weight 1 when
  // they sum to nothing). Empty when no cell is left.
  [[nodiscard]] std::optional<std::pair<int, int>> TakeCell(Engine::Random& random);
  [[nodiscard]] const std::vector<float>& CellWeights() const noexcept { return _generationGridProbabilities; }

private:
  [[nodiscard]] std::optional<SpawnTransform> TakeSpawnTransform(Engine::Random& random);
  [[nodiscard]] int ChooseSeed(Common::ConstantsAndEnums::LevelName level);
  void CreateFloor(Engine::Transform* parent);
  void CreateProps();
  void CreateEnemies();
  void CreateTRex();
  // The level picks of this kind get, saving a raised highest level (see the data's rules).
  [[nodiscard]] int KindLevel(EnemyGenerationData& kind, bool exhausted);
  void PlaceEnemy(EnemyGenerationData& kind, int level, int pick);
  [[nodiscard]] Engine::Transform* Folder(const char* name);

  Infrastructure::Factory::IGameFactory& _gameFactory;
  Infrastructure::PlayerProgress::ILoadSaveSerice& _loadService;
  Engine::Random _randomSeeded{0};
  Engine::Random _randomNonSeeded{0};
  int _seed = 0;
  bool _usable = false;     // the data can generate
  bool _generated = false;  // GenerateLevel built this load's layout

  std::vector<float> _generationGridProbabilities;
  std::vector<std::pair<int, int>> _availableCells;  // (row, column), same order as the weights
  float _mapWidth = 0.0f;
  float _mapLength = 0.0f;
  float _zeroXOffset = 0.0f;
  float _zeroZOffset = 0.0f;

  Engine::Ref<Engine::Transform> _levelRoot;
  Engine::Ref<LevelGeneratorData> _levelGeneratorData;
  Engine::Ref<Engine::Transform> _playerSpawnPlace;
  Engine::Ref<Engine::Camera> _mainCamera;
  Engine::Ref<Engine::NavMeshSurface> _navMeshSurface;
  Engine::Ref<Engine::Transform> _propsFolder;
  Engine::Ref<Engine::Transform> _enemiesInspectorFolder;
  Engine::Ref<Engine::Transform> _waypointsInspectorFolder;
  Engine::Ref<Engine::GameObject> _tRexInstance;
  std::vector<GeneratedEnemy> _enemies;
  bool _outOfCellsLogged = false;
};

}  // namespace Gameplay::Levels::Generation
