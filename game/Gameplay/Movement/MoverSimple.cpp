/*
 * Applies a velocity by the means that suits the agent's component type, testing for a rigid body
 * first, then a character controller, and falling back to the transform.
 */
#include "game/Gameplay/Movement/MoverSimple.h"

#include "engine/Core/Component.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Reflection/Reflection.h"

namespace Gameplay::Movement {

void MoverSimple::Move(Engine::Component* agent, glm::vec3 velocity) const {
  if (!agent) return;
  // The vector is passed on unscaled in all three branches, so any frame time must already be in
  // it.
  if (auto* body = dynamic_cast<Engine::Rigidbody*>(agent)) {
    body->AddForce(velocity);
  } else if (auto* controller = dynamic_cast<Engine::CharacterController*>(agent)) {
    controller->Move(velocity);
  } else {
    agent->transform()->Translate(velocity);
  }
}

void MoverSimple::Reflect(Engine::TypeBuilder<MoverSimple>& t) {
  t.Base<Mover>();
}

}  // namespace Gameplay::Movement

ENGINE_REGISTER_TYPE(Gameplay::Movement::MoverSimple, "MoverSimple")
