#pragma once
// The runtime set asset used throughout the game: one per category of target, members described
// by their TargetID.
#include "game/Common/DataStructures/RuntimeSets/RuntimeListUnordered.h"
#include "game/Common/DataStructures/RuntimeSets/TargetID.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Common::DataStructures::RuntimeSets {

class RuntimeListTargetIDs final : public RuntimeListUnordered<TargetID> {
public:
  static void Reflect(Engine::TypeBuilder<RuntimeListTargetIDs>& t);
};

}  // namespace Common::DataStructures::RuntimeSets
