/*
 * Registers the timer fill marker with the reflection system, giving only its Behaviour base
 * because it has no fields of its own.
 */
#include "game/Infrastructure/Factory/SearchTimerSliderObject.h"

#include "engine/Reflection/Reflection.h"

namespace Infrastructure::Factory {

void SearchTimerSliderObject::Reflect(Engine::TypeBuilder<SearchTimerSliderObject>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Infrastructure::Factory

ENGINE_REGISTER_TYPE(Infrastructure::Factory::SearchTimerSliderObject, "SearchTimerSliderObject")
