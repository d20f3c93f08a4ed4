#pragma once
// Sends the player to another level when they walk into it. The first trips from the hub (or the
// grove) to the forest go to the scripted grove until it has been cleared. A portal standing in
// the forest or the battle zone only announces the entry: the exit window asks for the teleport.
#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::StaticData {
class LevelStaticData;
}
namespace Infrastructure {
class ILevelLoader;
}
namespace Infrastructure::PlayerProgress {
class ILoadSaveSerice;
}

namespace Gameplay::Levels {

class PortalBetweenLevels final : public Engine::Behaviour {
public:
  Common::ConstantsAndEnums::LevelName sourceLevelName = Common::ConstantsAndEnums::LevelName::None;
  Common::ConstantsAndEnums::LevelName targetLevelName = Common::ConstantsAndEnums::LevelName::None;
  Engine::Ref<StaticData::LevelStaticData> levelStaticData;
  Engine::Ref<StaticData::LevelStaticData> levelFake;  // the scripted first visit
  Engine::CallbackList teleported;
  Engine::CallbackList onPortalEntered;
  Common::DataStructures::NumberVariables::FloatReference portalRadius;  // metres; 0: no trigger of its own

  void TeleportToTargetLevel();
  // The level this portal asks for now (the scripted one while its flag is unset).
  [[nodiscard]] StaticData::LevelStaticData* ChooseTarget() const;

  static void Reflect(Engine::TypeBuilder<PortalBetweenLevels>& t);

protected:
  void Awake() override;
  void OnTriggerEnter(Engine::Collider& other) override;

private:
  Infrastructure::ILevelLoader* _levelLoader = nullptr;
  Infrastructure::PlayerProgress::ILoadSaveSerice* _loadService = nullptr;
};

// The global switch that turns every portal off while false (tutorial scripts, cut-scenes).
[[nodiscard]] bool PortalsSwitchedOn();

}  // namespace Gameplay::Levels
