#pragma once
// How a body is pushed along: a designer-chosen strategy asset shared by everything that moves.
#include <glm/glm.hpp>

#include "engine/Content/DataAsset.h"

namespace Engine {
class Component;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Movement {

class Mover : public Engine::DataAsset {
public:
  // Moves the object that `agent` belongs to by `velocity`, in the way that suits the agent.
  virtual void Move(Engine::Component* agent, glm::vec3 velocity) const = 0;

  static void Reflect(Engine::TypeBuilder<Mover>& t);
};

}  // namespace Gameplay::Movement
