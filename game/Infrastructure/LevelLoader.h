#pragma once
#include "game/Infrastructure/Services/IService.h"

namespace Gameplay::StaticData {
class LevelStaticData;
}
namespace Infrastructure::StateMachine {
class IStateMachine;
}

namespace Infrastructure {

// The one way gameplay asks for another level.
class ILevelLoader : public virtual Services::IService {
public:
  virtual void TryLoadLevelFromPrefab(Gameplay::StaticData::LevelStaticData* levelStaticData) = 0;
};

class LevelLoader final : public ILevelLoader {
public:
  explicit LevelLoader(StateMachine::IStateMachine& stateMachine) : _stateMachine(stateMachine) {}
  // Accepted only while the loop state is current; any other request is dropped silently, which
  // keeps a second exit or portal touched during loading from starting a second load.
  void TryLoadLevelFromPrefab(Gameplay::StaticData::LevelStaticData* levelStaticData) override;

private:
  StateMachine::IStateMachine& _stateMachine;
};

}  // namespace Infrastructure
