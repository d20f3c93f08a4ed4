/*
 * Registers the resource source marker by type name, with ISearchable as its base and no state to
 * reflect.
 */
#include "game/Gameplay/Searching/SearchTargetResourceSource.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Searching {

void SearchTargetResourceSource::Reflect(Engine::TypeBuilder<SearchTargetResourceSource>& t) {
  t.Base<ISearchable>();
}

}  // namespace Gameplay::Searching

ENGINE_REGISTER_TYPE(Gameplay::Searching::SearchTargetResourceSource, "SearchTargetResourceSource")
