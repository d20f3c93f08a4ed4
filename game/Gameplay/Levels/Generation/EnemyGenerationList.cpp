/*
 * Picks the enemy entry for a location's level and looks up how far an enemy kind has grown.
 * Levels inside the table map straight to their entry; others go to a picker that keeps its state
 * between calls, so successive choices depend on each other. Saved kind levels are only read here,
 * never written.
 */
#include "game/Gameplay/Levels/Generation/EnemyGenerationList.h"

#include "engine/Reflection/Reflection.h"
#include "engine/Store/Prefs.h"
#include "game/Infrastructure/PlayerProgress/PrefsKeys.h"

namespace Gameplay::Levels::Generation {

EnemyGenerationList::Choice EnemyGenerationList::ChooseEntry(int locationLevel) {
  const int entries = static_cast<int>(enemyData.size());
  // With 5 entries and loopFrom 2, level 4 gives entry 4, while level 7 gives one of entries 2 to
  // 4, marked exhausted.
  if (locationLevel >= 0 && locationLevel < entries) return {locationLevel, false};
  // The picker keeps its cycle while the range stays the same (Init leaves it alone then).
  _randomNoRepeat.Init(entries, loopFrom);
  return {_randomNoRepeat.GetAvailable(), true};
}

int EnemyGenerationList::HighestLevel(const Engine::GameObject& prefab) const {
  const std::string key = Infrastructure::PlayerProgress::PrefsKeys::DinoLevelKey(prefab.name());
  if (Engine::Prefs::Store().HasKey(key)) return Engine::Prefs::Store().GetInt(key);
  // Searched from the last entry back, so the latest listing wins. Kinds match by template
  // identity, while the saved counter goes by the template's name.
  for (auto entry = enemyData.rbegin(); entry != enemyData.rend(); ++entry)
    for (const EnemyGenerationData& kind : entry->enemies)
      if (kind.prefab.Get() == &prefab) return kind.level;
  return 1;
}

void EnemyGenerationData::Reflect(Engine::TypeBuilder<EnemyGenerationData>& t) {
  t.Field("prefab", &EnemyGenerationData::prefab)
      .Field("color", &EnemyGenerationData::color)
      .Field("amount", &EnemyGenerationData::amount)
      .Field("amountVariance", &EnemyGenerationData::amountVariance)
      .Field("level", &EnemyGenerationData::level);
}

void LevelEnemies::Reflect(Engine::TypeBuilder<LevelEnemies>& t) {
  t.Field("name", &LevelEnemies::name).Field("enemies", &LevelEnemies::enemies);
}

void EnemyGenerationList::Reflect(Engine::TypeBuilder<EnemyGenerationList>& t) {
  t.Base<Engine::DataAsset>()
      .Field("enemyData", &EnemyGenerationList::enemyData)
      .Field("loopFrom", &EnemyGenerationList::loopFrom)
      .Field("cyclicChange", &EnemyGenerationList::cyclicChange)
      .Field("seed", &EnemyGenerationList::seed)
      .Field("debug", &EnemyGenerationList::debug)
      .Field("debugData", &EnemyGenerationList::debugData);
}

}  // namespace Gameplay::Levels::Generation

ENGINE_REGISTER_TYPE(Gameplay::Levels::Generation::EnemyGenerationList, "EnemyGenerationList")
