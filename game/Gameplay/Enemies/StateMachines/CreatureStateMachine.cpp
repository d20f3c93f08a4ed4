#include "game/Gameplay/Enemies/StateMachines/CreatureStateMachine.h"

#include <fmt/format.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Enemies::StateMachines {

void CreatureStateMachine::ReportMissing(const char* what) {
  Engine::Log::Error(fmt::format("{} on '{}' has no {}; the creature stays idle", Type() ? Type()->name() : "machine",
                                 gameObject()->name(), what));
}

void CreatureStateMachine::LogEntry(const Engine::Behaviour& state) const {
  Engine::Log::Info(fmt::format("{0} enters the {1}", gameObject()->name(), state.Type() ? state.Type()->name() : "?"));
}

void CreatureStateMachine::Reflect(Engine::TypeBuilder<CreatureStateMachine>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Gameplay::Enemies::StateMachines

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::CreatureStateMachine, "CreatureStateMachine")
