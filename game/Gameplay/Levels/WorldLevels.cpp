/*
 * Turns a location's numeric asset into a whole level number. Instance supplies the shared asset
 * of the current database, and GetCurrentLevelValue goes through the index operator, so it throws
 * in the same way when an entry is missing.
 */
#include "game/Gameplay/Levels/WorldLevels.h"

#include <cmath>
#include <stdexcept>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/EnumNames.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/NumericDataAsset.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace Gameplay::Levels {

WorldLevels* WorldLevels::Instance() {
  // The handle empties when its database goes, so a later database loads its own.
  static Engine::Ref<WorldLevels> cached;
  static Engine::AssetDatabase* cachedFrom = nullptr;
  Engine::AssetDatabase* database = Engine::AssetDatabase::Current();
  if (!database) return nullptr;
  // Reloads when the handle is empty or another database has become current. A load that yields
  // nothing leaves the handle empty, so the next call tries again.
  if (!cached || cachedFrom != database) {
    cached = Engine::Ref<WorldLevels>(database->GlobalConfig<WorldLevels>());
    cachedFrom = database;
  }
  return cached.Get();
}

int WorldLevels::operator[](Common::ConstantsAndEnums::LevelName levelName) const {
  auto it = worldLevels.find(levelName);
  // An entry whose asset reference is empty counts as missing.
  if (it == worldLevels.end() || !it->second)
    throw std::out_of_range("WorldLevels has no level for " + Engine::EnumToString(levelName));
  // Rounds downwards: 2.9 gives 2, and -0.5 gives -1 where a plain cast would give 0.
  return static_cast<int>(std::floor(it->second->GetValue()));
}

int WorldLevels::GetCurrentLevelValue() const {
  const Level* current = Infrastructure::StateMachine::States::PrefabLevelLoadingState::CurrentLevel();
  // Before any level is current the key is None, which throws unless the map has an entry for it.
  return (*this)[current ? current->levelName : Common::ConstantsAndEnums::LevelName::None];
}

void WorldLevels::Reflect(Engine::TypeBuilder<WorldLevels>& t) {
  t.Base<Engine::DataAsset>().Field("worldLevels", &WorldLevels::worldLevels);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::WorldLevels, "WorldLevels")
