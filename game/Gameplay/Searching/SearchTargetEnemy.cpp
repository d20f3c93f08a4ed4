/*
 * Registers the enemy marker by type name and links it to ISearchable for reflection.
 */
#include "game/Gameplay/Searching/SearchTargetEnemy.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Searching {

void SearchTargetEnemy::Reflect(Engine::TypeBuilder<SearchTargetEnemy>& t) {
  t.Base<ISearchable>();
}

}  // namespace Gameplay::Searching

ENGINE_REGISTER_TYPE(Gameplay::Searching::SearchTargetEnemy, "SearchTargetEnemy")
