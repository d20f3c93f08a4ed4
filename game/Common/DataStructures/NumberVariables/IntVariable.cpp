/*
 * Narrows float writes to the stored integer and registers the type; the conversion goes through
 * TruncateToInt, so NaN stores 0 and huge values stop at the int limits.
 */
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"

#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/NumberConversions.h"

namespace Common::DataStructures::NumberVariables {

void IntVariable::SetValue(float v) {
  value = TruncateToInt(v);
}

void IntVariable::Reflect(Engine::TypeBuilder<IntVariable>& t) {
  t.Base<NumericDataAsset>().Field("value", &IntVariable::value);
}

}  // namespace Common::DataStructures::NumberVariables

ENGINE_REGISTER_TYPE(Common::DataStructures::NumberVariables::IntVariable, "IntVariable")
