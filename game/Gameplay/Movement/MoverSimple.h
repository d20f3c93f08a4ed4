#pragma once
// Moves by the vector as given: a rigid body gets it as a force, a character controller walks it
// (sliding along what it meets), anything else has its transform displaced.
#include "game/Gameplay/Movement/Mover.h"

namespace Gameplay::Movement {

class MoverSimple final : public Mover {
public:
  void Move(Engine::Component* agent, glm::vec3 velocity) const override;

  static void Reflect(Engine::TypeBuilder<MoverSimple>& t);
};

}  // namespace Gameplay::Movement
