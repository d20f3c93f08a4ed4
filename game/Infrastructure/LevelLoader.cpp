#include "game/Infrastructure/LevelLoader.h"

#include "engine/Core/Log.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/StateMachine/IStateMachine.h"
#include "game/Infrastructure/StateMachine/States/GameLoopState.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace Infrastructure {

void LevelLoader::TryLoadLevelFromPrefab(Gameplay::StaticData::LevelStaticData* levelStaticData) {
  if (!_stateMachine.IsCurrent<StateMachine::States::GameLoopState>()) return;
  Engine::Log::Info("Loading location: " + (levelStaticData ? levelStaticData->name() : std::string()));
  _stateMachine.Enter<StateMachine::States::PrefabLevelLoadingState, Gameplay::StaticData::LevelStaticData*>(
      levelStaticData);
}

}  // namespace Infrastructure
