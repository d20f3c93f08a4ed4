/*
 * Registers the pickup picker marker by type name; the reflected base is ISearchable and no fields
 * are added.
 */
#include "game/Gameplay/Searching/SearchTargetPickupPicker.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Searching {

void SearchTargetPickupPicker::Reflect(Engine::TypeBuilder<SearchTargetPickupPicker>& t) {
  t.Base<ISearchable>();
}

}  // namespace Gameplay::Searching

ENGINE_REGISTER_TYPE(Gameplay::Searching::SearchTargetPickupPicker, "SearchTargetPickupPicker")
