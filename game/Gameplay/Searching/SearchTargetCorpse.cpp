/*
 * Registers the corpse marker by type name; its reflection adds nothing to the ISearchable base.
 */
#include "game/Gameplay/Searching/SearchTargetCorpse.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Searching {

void SearchTargetCorpse::Reflect(Engine::TypeBuilder<SearchTargetCorpse>& t) {
  t.Base<ISearchable>();
}

}  // namespace Gameplay::Searching

ENGINE_REGISTER_TYPE(Gameplay::Searching::SearchTargetCorpse, "SearchTargetCorpse")
