#pragma once
// The conditions that gate a listener or an update caller: every flag in `all` must read true.
// An empty list is true; an entry left empty (or whose target is gone) reads false, so a broken
// reference keeps the response off rather than on. The world-progress conditions take this
// place once they exist; they answer the same Value().
#include <vector>

#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/IBool.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Common::GameEvents {

struct ListenerConditions {
  std::vector<Engine::Ref<DataStructures::NumberVariables::IBool>> all;

  [[nodiscard]] bool Value() const;

  static void Reflect(Engine::TypeBuilder<ListenerConditions>& t);
};

}  // namespace Common::GameEvents
