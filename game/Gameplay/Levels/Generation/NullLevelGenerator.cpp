/*
 * Answers each generator call with a debug log line and, where one is due, a fixed result, so a
 * level keeps the shape of its template. No state is kept, so the calls may come in any order and
 * any number of times.
 */
#include "game/Gameplay/Levels/Generation/NullLevelGenerator.h"

#include "engine/Core/Log.h"

namespace Gameplay::Levels::Generation {

void NullLevelGenerator::Initialize(LevelGeneratorData*, Engine::Transform*, Engine::Transform*, Engine::Camera*) {
  Engine::Log::Debug("Level generator: generated locations are not built yet; nothing to initialise");
}

void NullLevelGenerator::GenerateLevel() {
  Engine::Log::Debug("Level generator: generated locations are not built yet; the level stays as its template");
}

glm::vec3 NullLevelGenerator::RemoveAvailableSpawnPoint() {
  Engine::Log::Debug("Level generator: no generated cells; the level origin is given");
  return glm::vec3(0.0f);
}

// The name is ignored and the result is null for every call, so callers must be ready for it.
Engine::GameObject* NullLevelGenerator::CreateWaypoint(const std::string&) {
  Engine::Log::Debug("Level generator: no generated cells; no waypoint is created");
  return nullptr;
}

}  // namespace Gameplay::Levels::Generation
