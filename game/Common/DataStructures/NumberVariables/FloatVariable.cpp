/*
 * Registers FloatVariable with the reflection system, listing `value` as its only declared field
 * on top of those of NumericDataAsset.
 */
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"

#include "engine/Reflection/Reflection.h"

namespace Common::DataStructures::NumberVariables {

void FloatVariable::Reflect(Engine::TypeBuilder<FloatVariable>& t) {
  t.Base<NumericDataAsset>().Field("value", &FloatVariable::value);
}

}  // namespace Common::DataStructures::NumberVariables

ENGINE_REGISTER_TYPE(Common::DataStructures::NumberVariables::FloatVariable, "FloatVariable")
