/*
 * Turns the object towards a followed target on each Update while the target is near. Follow
 * stores the target and enables the component; StopFollow clears it and disables the component, so
 * Update runs only when there is something to face.
 */
#include "game/Gameplay/Enemies/NPC/CloseCombatRotation.h"

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Movement/Rotator.h"

namespace Gameplay::Enemies::NPC {

glm::vec3 FlatDirection(glm::vec3 from, glm::vec3 to) {
  glm::vec3 d = to - from;
  d.y = 0.0f;
  const float length = glm::length(d);
  // From (1, 0, 1) to (4, 2, 5) the flat offset is (3, 0, 4) with length 5, giving (0.6, 0, 0.8).
  // The threshold avoids dividing by a length near zero.
  return length > 1e-6f ? d / length : glm::vec3(0.0f);
}

void CloseCombatRotation::Update() {
  Engine::Transform* target = _followTarget.Get();
  if (!target || !rotator) return;
  const Engine::Transform* origin = searchOrigin ? searchOrigin.Get() : transform();
  // The distance includes height, although the turn itself ignores it.
  if (glm::distance(target->position(), origin->position()) < closeRadius.Value())
    rotator->Rotate(transform(), FlatDirection(origin->position(), target->position()));
}

void CloseCombatRotation::Follow(Engine::Transform* target) {
  _followTarget = target;
  SetEnabled(true);
}

void CloseCombatRotation::StopFollow() {
  _followTarget = nullptr;
  SetEnabled(false);
}

void CloseCombatRotation::Reflect(Engine::TypeBuilder<CloseCombatRotation>& t) {
  t.Base<Engine::Behaviour>()
      .Field("searchOrigin", &CloseCombatRotation::searchOrigin)
      .Field("closeRadius", &CloseCombatRotation::closeRadius)
      .Field("rotator", &CloseCombatRotation::rotator);
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::CloseCombatRotation, "CloseCombatRotation")
