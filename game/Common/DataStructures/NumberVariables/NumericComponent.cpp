/*
 * Registers NumericComponent as a reflected type based on Behaviour, without fields, so that
 * derived components can name it as their base.
 */
#include "game/Common/DataStructures/NumberVariables/NumericComponent.h"

#include "engine/Reflection/Reflection.h"

namespace Common::DataStructures::NumberVariables {

void NumericComponent::Reflect(Engine::TypeBuilder<NumericComponent>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Common::DataStructures::NumberVariables

ENGINE_REGISTER_TYPE(Common::DataStructures::NumberVariables::NumericComponent, "NumericComponent")
