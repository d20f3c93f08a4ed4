/*
 * Registers the enemy building marker by type name, reflecting only its ISearchable base since it
 * holds no data.
 */
#include "game/Gameplay/Searching/SearchTargetEnemyBuilding.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Searching {

void SearchTargetEnemyBuilding::Reflect(Engine::TypeBuilder<SearchTargetEnemyBuilding>& t) {
  t.Base<ISearchable>();
}

}  // namespace Gameplay::Searching

ENGINE_REGISTER_TYPE(Gameplay::Searching::SearchTargetEnemyBuilding, "SearchTargetEnemyBuilding")
