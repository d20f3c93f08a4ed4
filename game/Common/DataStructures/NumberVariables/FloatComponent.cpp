/*
 * Registers FloatComponent with the reflection system, adding `value` as its one declared field on
 * top of what NumericComponent reflects.
 */
#include "game/Common/DataStructures/NumberVariables/FloatComponent.h"

#include "engine/Reflection/Reflection.h"

namespace Common::DataStructures::NumberVariables {

void FloatComponent::Reflect(Engine::TypeBuilder<FloatComponent>& t) {
  t.Base<NumericComponent>().Field("value", &FloatComponent::value);
}

}  // namespace Common::DataStructures::NumberVariables

ENGINE_REGISTER_TYPE(Common::DataStructures::NumberVariables::FloatComponent, "FloatComponent")
