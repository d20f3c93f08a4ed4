/*
 * Examines a level data asset and its template and returns a sentence about the first problem
 * found, or nothing. LevelDataFault covers what prevents a load, SpawnIndexFault an index outside
 * the spawn list. Neither changes the asset.
 */
#include "game/Gameplay/Levels/LevelDataCheck.h"

#include <fmt/format.h>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"

namespace Gameplay::Levels {
namespace {
std::string NameOf(const StaticData::LevelStaticData& data) {
  // The asset path is preferred; the plain name is used when no database is current or it gives an
  // empty path.
  if (auto* db = Engine::AssetDatabase::Current()) {
    std::string path = db->PathOf(data);
    if (!path.empty()) return path;
  }
  return data.name();
}
}  // namespace

std::optional<std::string> LevelDataFault(const StaticData::LevelStaticData* data) {
  if (!data) return std::string("No level data was given: the level cannot be loaded");
  const Level* level = data->levelPrefab.Get();
  if (!level)
    return fmt::format("Level data {} has no level template with a Level: it cannot be loaded", NameOf(*data));
  bool anySpawn = false;
  // One entry that is set is enough, so a list of one empty and one set entry passes, while an
  // empty list fails.
  for (const auto& spawn : level->spawnTransforms) anySpawn = anySpawn || static_cast<bool>(spawn);
  if (!anySpawn)
    return fmt::format("Level data {}: its level template {} has no spawn transform: it cannot be loaded",
                       NameOf(*data), level->gameObject()->name());
  return std::nullopt;
}

std::optional<std::string> SpawnIndexFault(const StaticData::LevelStaticData& data) {
  const Level* level = data.levelPrefab.Get();
  // Without a Level there is no range to compare with, and LevelDataFault already reports that
  // case.
  if (!level) return std::nullopt;
  const int count = static_cast<int>(level->spawnTransforms.size());
  // With 3 spawn transforms the indices 0 to 2 pass, while -1 and 3 are reported.
  if (data.spawnPointIndex >= 0 && data.spawnPointIndex < count) return std::nullopt;
  return fmt::format("Level data {}: spawnPointIndex {} is out of range: {} has {} spawn transform(s)", NameOf(data),
                     data.spawnPointIndex, level->gameObject()->name(), count);
}

}  // namespace Gameplay::Levels
