#include "game/Gameplay/Levels/Level.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Levels {

void Level::LevelLoaded() {
  OnLevelLoaded.Invoke(levelName);
  levelLoaded.Invoke();
}

void Level::Reflect(Engine::TypeBuilder<Level>& t) {
  t.Base<Engine::Behaviour>()
      .Field("levelName", &Level::levelName)
      .Field("hideResources", &Level::hideResources)
      .Field("spawnTransforms", &Level::spawnTransforms)
      .Field("merchantSpawnTransform", &Level::merchantSpawnTransform)
      .Field("tRexSpawnTransforms", &Level::tRexSpawnTransforms)
      .Field("levelLoaded", &Level::levelLoaded)
      .Method("LevelLoaded", &Level::LevelLoaded);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::Level, "Level")
