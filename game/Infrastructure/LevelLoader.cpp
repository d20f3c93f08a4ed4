/*
 * Turns a request for another level into a state change. The request must arrive while
 * GameLoopState is current and its data must pass LevelDataFault; only then is
 * PrefabLevelLoadingState entered with that data.
 */
#include "game/Infrastructure/LevelLoader.h"

#include "engine/Core/Log.h"
#include "game/Gameplay/Levels/LevelDataCheck.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/StateMachine/IStateMachine.h"
#include "game/Infrastructure/StateMachine/States/GameLoopState.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace Infrastructure {

void LevelLoader::TryLoadLevelFromPrefab(Gameplay::StaticData::LevelStaticData* levelStaticData) {
  if (!_stateMachine.IsCurrent<StateMachine::States::GameLoopState>()) return;
  // Refused while the current level still runs: the player stays and the save is untouched.
  if (auto fault = Gameplay::Levels::LevelDataFault(levelStaticData)) {
    // Returning before Enter keeps GameLoopState current, so a later request for another level can
    // still be accepted.
    Engine::Log::Error(*fault);
    return;
  }
  Engine::Log::Info("Loading location: " + (levelStaticData ? levelStaticData->name() : std::string()));
  _stateMachine.Enter<StateMachine::States::PrefabLevelLoadingState, Gameplay::StaticData::LevelStaticData*>(
      levelStaticData);
}

}  // namespace Infrastructure
