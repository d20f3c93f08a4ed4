#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"

#include "engine/Reflection/Reflection.h"

namespace Common::DataStructures::RuntimeSets {

void RuntimeListTargetIDs::Reflect(Engine::TypeBuilder<RuntimeListTargetIDs>& t) {
  // The members are run-time state and are not content; only the designer-wired calls are.
  t.Base<NumberVariables::NumericDataAsset>().Field("onRemoved", &RuntimeListUnordered<TargetID>::onRemoved);
}

}  // namespace Common::DataStructures::RuntimeSets

ENGINE_REGISTER_TYPE(Common::DataStructures::RuntimeSets::RuntimeListTargetIDs, "RuntimeListTargetIDs")
