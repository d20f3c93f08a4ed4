#pragma once
// A boss's level-up: the first time its body hits the ground, its upgrade track goes up by one in
// the save and the track's level variable with it. Later announcements change nothing.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/LevelType.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Common::DataStructures::NumberVariables {
class FloatVariable;
}
namespace Infrastructure::PlayerProgress {
class ISaveLoadService;
}
namespace Gameplay::Enemies::TRex {
class TRexEventReferences;
}

namespace Gameplay::Enemies {

class EnemyDeathLevelUp final : public Engine::Behaviour {
public:
  Common::ConstantsAndEnums::LevelType upgradeType = Common::ConstantsAndEnums::LevelType::TRex;
  Engine::Ref<Common::DataStructures::NumberVariables::FloatVariable> enemyLevel;
  Engine::Ref<TRex::TRexEventReferences> eventReferences;

  void LevelUp();

  static void Reflect(Engine::TypeBuilder<EnemyDeathLevelUp>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  Infrastructure::PlayerProgress::ISaveLoadService* _saveLoadService = nullptr;
  Engine::Subscription _fall;
  bool _levelledUp = false;
};

}  // namespace Gameplay::Enemies
