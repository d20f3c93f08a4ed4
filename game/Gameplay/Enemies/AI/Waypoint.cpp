/*
 * Registers the waypoint type and exposes its linked object and colour by name; it has no
 * per-frame behaviour of its own.
 */
#include "game/Gameplay/Enemies/AI/Waypoint.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Enemies::AI {

void Waypoint::Reflect(Engine::TypeBuilder<Waypoint>& t) {
  t.Base<Engine::Behaviour>().Field("linkedAgent", &Waypoint::linkedAgent).Field("color", &Waypoint::color);
}

}  // namespace Gameplay::Enemies::AI

ENGINE_REGISTER_TYPE(Gameplay::Enemies::AI::Waypoint, "Waypoint")
