/*
 * Registers the building marker under its type name, with ISearchable as reflected base and no
 * fields added.
 */
#include "game/Gameplay/Searching/SearchTargetBuilding.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Searching {

void SearchTargetBuilding::Reflect(Engine::TypeBuilder<SearchTargetBuilding>& t) {
  t.Base<ISearchable>();
}

}  // namespace Gameplay::Searching

ENGINE_REGISTER_TYPE(Gameplay::Searching::SearchTargetBuilding, "SearchTargetBuilding")
