/*
 * Registers the villager marker with Behaviour as its one reflected base; the timer interfaces are
 * not listed.
 */
#include "game/Gameplay/Enemies/NPC/NPCController.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Enemies::NPC {

void NPCController::Reflect(Engine::TypeBuilder<NPCController>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::NPCController, "NPCController")
