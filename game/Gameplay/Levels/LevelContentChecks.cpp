// Content rules of the levels that the loader cannot know, run with `chopsaurus validate-content`
// and before every `play`: every level data asset selects a spawn transform of a template that has
// a Level and names enemy data with a template for each of its enemy records; every portal names the level data it can
// send the player to; every flag a level sets exists.
#include <string>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "game/Gameplay/Levels/LevelDataCheck.h"
#include "game/Gameplay/Levels/PortalBetweenLevels.h"
#include "game/Gameplay/Levels/PortalToBattleZone.h"
#include "game/Gameplay/Levels/WorldFlagSetter.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/StaticData/EnemyStaticData.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/AssetManagement/ContentFaultPath.h"
#include "game/Infrastructure/AssetManagement/ContentWalk.h"

namespace Gameplay::Levels {
namespace {

using Common::ConstantsAndEnums::LevelName;

using Infrastructure::AssetManagement::ComponentFieldPath;
using Infrastructure::AssetManagement::ContentWalk;

// Works in two passes: first the level data assets, then the portals, gates and flag setters of
// each template. Faults are appended and the walk goes on, so one run can report many.
void CheckLevels(const ContentWalk& walk, std::vector<Engine::ContentError>& faults) {
  Engine::AssetDatabase& db = walk.database();
  // The first argument decides which asset's file the fault is listed under. For a component that
  // is the root of its template, and the path then leads to the field inside it.
  auto fault = [&](const Engine::Object& inside, std::string path, std::string message) {
    faults.push_back({db.PathOf(inside) + ".json", std::move(path), std::move(message)});
  };

  for (auto* data : walk.All<StaticData::LevelStaticData>()) {
    // The index is checked only when the level can be loaded, because its range comes from the
    // template's spawn list. An asset therefore gets at most one of these two faults.
    if (auto problem = LevelDataFault(data))
      fault(*data, "levelPrefab", *problem);
    else if (auto index = SpawnIndexFault(*data))
      fault(*data, "spawnPointIndex", *index);
    // The position goes into the path, so the second record is reported as enemySpawners[1].data.
    // A missing template is listed under the enemy data instead, once for each record that uses
    // it.
    for (std::size_t i = 0; i < data->enemySpawners.size(); ++i) {
      const auto* enemy = data->enemySpawners[i].data.Get();
      if (!enemy)
        fault(*data, "enemySpawners[" + std::to_string(i) + "].data", "the enemy record names no enemy data");
      else if (!enemy->prefab)
        fault(*enemy, "prefab", "the enemy data has no template to spawn");
    }
  }

  // The matches are gathered once for the whole content, and InTemplate then picks those of
  // template t, so the index must come from the same Templates() list.
  const auto portals = walk.Matches<PortalBetweenLevels>();
  const auto gates = walk.Matches<PortalToBattleZone>();
  const auto setters = walk.Matches<WorldFlagSetter>();
  for (std::size_t t = 0; t < walk.Templates().size(); ++t) {
    Engine::GameObject* root = walk.Templates()[t];
    for (auto* portal : walk.InTemplate<PortalBetweenLevels>(t, portals)) {
      if (!portal->levelStaticData)
        fault(*root, ComponentFieldPath(*portal, "PortalBetweenLevels", "levelStaticData"),
              "the portal has no level data to send the player to");
      // Only these two sources combined with the Forest target need levelFake. A portal from the
      // Hub to another level, or from the BattleZone to the Forest, passes without it.
      const bool routesToFake =
          (portal->sourceLevelName == LevelName::Hub || portal->sourceLevelName == LevelName::ForestTutorial) &&
          portal->targetLevelName == LevelName::Forest;
      if (routesToFake && !portal->levelFake)
        fault(*root, ComponentFieldPath(*portal, "PortalBetweenLevels", "levelFake"),
              "a portal to the forest from the hub or the grove needs the scripted forest's level data");
    }
    for (auto* portal : walk.InTemplate<PortalToBattleZone>(t, gates)) {
      if (!portal->battleZoneFake)
        fault(*root, ComponentFieldPath(*portal, "PortalToBattleZone", "battleZoneFake"),
              "the gate has no level data for the scripted battle zone");
      // An empty list needs its own test, since the loop below would run zero times and report
      // nothing. A list with two empty entries gives two faults with the same path.
      if (portal->battleZoneLevels.empty())
        fault(*root, ComponentFieldPath(*portal, "PortalToBattleZone", "battleZoneLevels"),
              "the gate has no battle-zone variant");
      for (const auto& level : portal->battleZoneLevels)
        if (!level)
          fault(*root, ComponentFieldPath(*portal, "PortalToBattleZone", "battleZoneLevels"),
                "a battle-zone variant is empty");
    }
    for (auto* setter : walk.InTemplate<WorldFlagSetter>(t, setters)) {
      // A fresh record serves only to look the name up: the question is whether such a flag
      // exists, not whether it is set, so the player's progress plays no part.
      Tutorial::WorldTriggers record;
      if (!WorldProgress::Flag(record, setter->flagName))
        fault(*root, ComponentFieldPath(*setter, "WorldFlagSetter", "flagName"),
              "no world flag is named '" + setter->flagName + "'");
    }
  }
}

// The lambda runs while static objects are initialised, which registers the check without any call
// from elsewhere. The bool merely gives it a place to run. If this code goes into a static library
// and nothing refers to it, the linker may leave it out, and the check with it.
const bool kLevelChecksRegistered = [] {
  Infrastructure::AssetManagement::RegisterGameContentCheck(CheckLevels);
  return true;
}();

}  // namespace
}  // namespace Gameplay::Levels
