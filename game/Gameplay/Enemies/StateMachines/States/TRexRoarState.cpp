/*
 * Registers a state with no behaviour or fields of its own, so that it can sit on the creature as
 * a component.
 */
#include "game/Gameplay/Enemies/StateMachines/States/TRexRoarState.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Enemies::StateMachines::States {

void TRexRoarState::Reflect(Engine::TypeBuilder<TRexRoarState>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Gameplay::Enemies::StateMachines::States

ENGINE_REGISTER_TYPE(Gameplay::Enemies::StateMachines::States::TRexRoarState, "TRexRoarState")
