#pragma once
// Whether a level data asset can be loaded, checked before anything of the current level is
// touched: a request that would fail leaves the player where they are and the save as it was.
#include <optional>
#include <string>

namespace Gameplay::StaticData {
class LevelStaticData;
}

namespace Gameplay::Levels {

// Why the level cannot be loaded (a sentence naming the asset), or nothing when it can.
[[nodiscard]] std::optional<std::string> LevelDataFault(const StaticData::LevelStaticData* levelStaticData);

// A sentence naming the asset when its spawn point index does not select one of its level's spawn
// transforms (the load then falls back to spawn transform 0); nothing when it does.
[[nodiscard]] std::optional<std::string> SpawnIndexFault(const StaticData::LevelStaticData& levelStaticData);

}  // namespace Gameplay::Levels
