/*
 * Holds the non-template half of the shared state machine: the error and entry logs, and the
 * reflection record. The header's templates call in here: Register reports a null state, and the
 * plain Enter logs after the old state's Exit and before the new state's Enter.
 */
#include "game/Gameplay/Enemies/StateMachines/CreatureStateMachine.h"

#include <fmt/format.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Enemies::StateMachines {

namespace {
// The content name of a component's type (components added by code carry no type record).
std::string TypeName(const Engine::Component& component) {
  const Engine::TypeInfo* info = Engine::TypeRegistry::Instance().Find(std::type_index(typeid(component)));
  // Falls back to the language's own type name, so a type without a record still gives text to
  // log.
  return info ? info->name() : typeid(component).name();
}
}  // namespace

void CreatureStateMachine::ReportMissing(const char* what) {
  // TypeName(*this) gives the concrete machine's name, since typeid looks at the object's dynamic
  // type.
  Engine::Log::Error(
      fmt::format("{} on '{}' has no {}; the creature stays idle", TypeName(*this), gameObject()->name(), what));
}

void CreatureStateMachine::LogEntry(const Engine::Behaviour& state) const {
  Engine::Log::Info(fmt::format("{0} enters the {1}", gameObject()->name(), TypeName(state)));
}

void CreatureStateMachine::Reflect(Engine::TypeBuilder<CreatureStateMachine>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Gameplay::Enemies::StateMachines

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::CreatureStateMachine, "CreatureStateMachine")
