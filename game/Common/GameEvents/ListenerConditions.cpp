/*
 * Combines the flags in list order and stops at the first that is missing or false, so the later
 * ones are then not read.
 */
#include "game/Common/GameEvents/ListenerConditions.h"

#include "engine/Reflection/Reflection.h"

namespace Common::GameEvents {

bool ListenerConditions::Value() const {
  for (const auto& condition : all) {
    const auto* flag = condition.Get();
    if (!flag || !flag->Value()) return false;
  }
  return true;
}

void ListenerConditions::Reflect(Engine::TypeBuilder<ListenerConditions>& t) {
  t.Field("all", &ListenerConditions::all);
}

}  // namespace Common::GameEvents
