#pragma once
// Which enemies a generated location gets, one entry per upgrade level of the location. Once the
// location's level is past the table, entries from `loopFrom` on are drawn without repeating the
// previous one, and every kind picked grows one saved level per generation.
#include <string>
#include <vector>

#include "engine/Content/DataAsset.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/RuntimeSets/RandomNoRepeat.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Levels::Generation {

class EnemyGenerationList;

// One enemy kind in one entry. The count drawn is amount - variance ... amount + variance - 1
// (never below 0); `level` is the enemies' level while the table is not exhausted.
struct EnemyGenerationData {
  Engine::Ref<Engine::GameObject> prefab;  // the enemy template
  int color = 0;
  int amount = 3;
  int amountVariance = 1;
  int level = 1;
  bool _levelRaised = false;  // run-time: this kind's saved level was raised in this generation

  [[nodiscard]] int ColorId() const noexcept { return color; }
  [[nodiscard]] int Level() const noexcept { return level; }

  static void Reflect(Engine::TypeBuilder<EnemyGenerationData>& t);
};

struct LevelEnemies {
  std::string name;
  std::vector<EnemyGenerationData> enemies;

  static void Reflect(Engine::TypeBuilder<LevelEnemies>& t);
};

class EnemyGenerationList final : public Engine::DataAsset {
public:
  std::vector<LevelEnemies> enemyData;
  int loopFrom = 0;
  bool cyclicChange = false;
  int seed = 0;  // raised in memory by every cyclic use; the stored asset keeps its value
  bool debug = false;
  std::string debugData;

  // The entry index for a location level and whether the table is exhausted (the index then
  // comes from the no-repeat picker over [loopFrom, entries), drawing from the engine's generator).
  struct Choice {
    int index = -1;
    bool exhausted = false;
  };
  [[nodiscard]] Choice ChooseEntry(int locationLevel);

  // The saved level of an exhausted table's kind: the stored counter if there is one, else the
  // `level` of the last entry listing that template, else 1.
  [[nodiscard]] int HighestLevel(const Engine::GameObject& prefab) const;

  static void Reflect(Engine::TypeBuilder<EnemyGenerationList>& t);

private:
  Common::DataStructures::RuntimeSets::RandomNoRepeat _randomNoRepeat;
};

}  // namespace Gameplay::Levels::Generation
