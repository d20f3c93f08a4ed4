/*
 * Moves a gate between two fixed world heights with an eased tween, and shuts it when the player
 * enters the trigger. The trigger collider's enabled state doubles as the memory that the gate was
 * already shut, so EnableGateCloseTrigger must be called before the player can shut it again.
 */
#include "game/Gameplay/Levels/GateClose.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Tween/Shortcuts.h"
#include "game/Common/ConstantsAndEnums/Tags.h"

namespace Gameplay::Levels {

void GateClose::MoveGateTo(float height, float seconds) {
  if (!gate) return;
  Engine::Transform& t = *gate->transform();
  // Only the height changes; x and z are taken from where the gate stands at the call.
  glm::vec3 target = t.position();
  target.y = height;
  Engine::Tweens::Move(t, target, seconds).SetEase(Engine::Ease::InOutSine);
}

void GateClose::OpenTheGate() {
  // Overwrites the configured duration, so a later CloseTheGate also takes one second.
  gateOpenCloseDuration = 1.0f;
  MoveGateTo(GateOpenedY, gateOpenCloseDuration);
}

void GateClose::CloseTheGate() {
  MoveGateTo(GateClosedY, gateOpenCloseDuration);
}

void GateClose::OnTriggerEnter(Engine::Collider& other) {
  // Only the player shuts the gate (the T-Rex chasing it to the gate does not), and only once
  // until the trigger is switched on again.
  if (!other.gameObject()->CompareTag(Common::ConstantsAndEnums::Tags::Player)) return;
  // Without a trigger set there is nothing to remember the closing, and every entry of the player
  // starts it again.
  if (gateCloseTrigger && !gateCloseTrigger->enabled()) return;
  DisableGateCloseTrigger();
  CloseTheGate();
}

void GateClose::EnableGateCloseTrigger() {
  if (gateCloseTrigger) gateCloseTrigger->SetEnabled(true);
}

void GateClose::DisableGateCloseTrigger() {
  if (gateCloseTrigger) gateCloseTrigger->SetEnabled(false);
}

void GateClose::Reflect(Engine::TypeBuilder<GateClose>& t) {
  t.Base<Engine::Behaviour>()
      .Field("gate", &GateClose::gate)
      .Field("gateOpenCloseDuration", &GateClose::gateOpenCloseDuration)
      .Field("gateCloseTrigger", &GateClose::gateCloseTrigger)
      .Method("OpenTheGate", &GateClose::OpenTheGate)
      .Method("CloseTheGate", &GateClose::CloseTheGate)
      .Method("EnableGateCloseTrigger", &GateClose::EnableGateCloseTrigger)
      .Method("DisableGateCloseTrigger", &GateClose::DisableGateCloseTrigger);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::GateClose, "GateClose")
