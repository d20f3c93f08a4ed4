/*
 * Finds the formula tables of the level being played. Init() has to run before the lookups,
 * because they search the map it builds from the locations list. The current level is asked for
 * again at each lookup, from one source shared by the whole process, so a level change needs no
 * new Init().
 */
#include "game/Common/BalanceScripts/GlobalLocationFormulas.h"

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/BalanceScripts/LocationFormulas.h"
#include "game/Common/CurrentLevel/ICurrentLevelService.h"

namespace Common::BalanceScripts {
namespace {

using ConstantsAndEnums::LevelName;

// Being a function-local static, the source is created at first use and starts empty, which
// selects the default.
GlobalLocationFormulas::CurrentLevelSource& CurrentLevelOverride() {
  static GlobalLocationFormulas::CurrentLevelSource source;
  return source;
}

}  // namespace

GlobalLocationFormulas* GlobalLocationFormulas::Instance() {
  Engine::AssetDatabase* database = Engine::AssetDatabase::Current();
  return database ? database->GlobalConfig<GlobalLocationFormulas>() : nullptr;
}

void GlobalLocationFormulas::Init() {
  // Clearing first lets Init() run again after the list has changed.
  _locations.clear();
  for (const Engine::Ref<LocationFormulas>& location : locations) {
    LocationFormulas* formulas = location.Get();
    if (!formulas) {
      Engine::Log::Error("GlobalLocationFormulas has an empty entry in its locations.");
      continue;
    }
    formulas->Init();
    // emplace leaves an existing key alone, so the earlier table stays. The later one has been
    // initialised by then but cannot be reached through the map.
    if (!_locations.emplace(formulas->levelName, location).second)
      Engine::Log::Error("GlobalLocationFormulas lists level " + Engine::EnumToString(formulas->levelName) +
                         " twice; '" + formulas->name() + "' is ignored.");
  }
}

LevelName GlobalLocationFormulas::CurrentLevel() {
  if (const CurrentLevelSource& source = CurrentLevelOverride()) return source();
  return ::Common::CurrentLevel::CurrentLevelName();
}

bool GlobalLocationFormulas::OverridesAvailable() const {
  return _locations.contains(CurrentLevel());
}

LocationFormulas* GlobalLocationFormulas::GetCurrentLocationFormulas() const {
  auto it = _locations.find(CurrentLevel());
  return it == _locations.end() ? nullptr : it->second.Get();
}

void GlobalLocationFormulas::SetCurrentLevelSource(CurrentLevelSource source) {
  CurrentLevelOverride() = std::move(source);
}

void GlobalLocationFormulas::Reflect(Engine::TypeBuilder<GlobalLocationFormulas>& t) {
  t.Base<Engine::DataAsset>().Field("locations", &GlobalLocationFormulas::locations);
}

}  // namespace Common::BalanceScripts

ENGINE_REGISTER_TYPE(Common::BalanceScripts::GlobalLocationFormulas, "GlobalLocationFormulas")
