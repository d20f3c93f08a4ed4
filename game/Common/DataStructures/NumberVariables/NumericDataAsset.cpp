/*
 * Registers the numeric asset base and exposes SetValue by name; being virtual, the call reaches
 * the override of the concrete asset.
 */
#include "game/Common/DataStructures/NumberVariables/NumericDataAsset.h"

#include "engine/Reflection/Reflection.h"

namespace Common::DataStructures::NumberVariables {

void NumericDataAsset::Reflect(Engine::TypeBuilder<NumericDataAsset>& t) {
  t.Base<Engine::DataAsset>().Method("SetValue", &NumericDataAsset::SetValue);
}

}  // namespace Common::DataStructures::NumberVariables

ENGINE_REGISTER_TYPE(Common::DataStructures::NumberVariables::NumericDataAsset, "NumericDataAsset")
