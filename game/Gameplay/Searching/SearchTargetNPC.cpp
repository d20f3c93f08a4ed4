/*
 * Registers the NPC marker by type name, with its reflected base set to ISearchable.
 */
#include "game/Gameplay/Searching/SearchTargetNPC.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Searching {

void SearchTargetNPC::Reflect(Engine::TypeBuilder<SearchTargetNPC>& t) {
  t.Base<ISearchable>();
}

}  // namespace Gameplay::Searching

ENGINE_REGISTER_TYPE(Gameplay::Searching::SearchTargetNPC, "SearchTargetNPC")
