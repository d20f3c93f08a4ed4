/*
 * Registers the small enemy marker by type name, its reflection consisting of the ISearchable base
 * alone.
 */
#include "game/Gameplay/Searching/SearchTargetSmallEnemy.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Searching {

void SearchTargetSmallEnemy::Reflect(Engine::TypeBuilder<SearchTargetSmallEnemy>& t) {
  t.Base<ISearchable>();
}

}  // namespace Gameplay::Searching

ENGINE_REGISTER_TYPE(Gameplay::Searching::SearchTargetSmallEnemy, "SearchTargetSmallEnemy")
