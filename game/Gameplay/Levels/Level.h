#pragma once
// The component on the root of every level template.
#include <vector>

#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Transform.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Levels {

class Level final : public Engine::Behaviour {
public:
  Common::ConstantsAndEnums::LevelName levelName = Common::ConstantsAndEnums::LevelName::None;
  bool hideResources = false;
  std::vector<Engine::Ref<Engine::Transform>> spawnTransforms;
  Engine::Ref<Engine::Transform> merchantSpawnTransform;
  std::vector<Engine::Ref<Engine::Transform>> tRexSpawnTransforms;
  Engine::CallbackList levelLoaded;

  // Raised with the level's name when a level has been loaded.
  static inline Engine::Event<Common::ConstantsAndEnums::LevelName> OnLevelLoaded;

  // Called by the loop state: raises OnLevelLoaded with the name, then `levelLoaded`.
  void LevelLoaded();

  static void Reflect(Engine::TypeBuilder<Level>& t);
};

}  // namespace Gameplay::Levels
