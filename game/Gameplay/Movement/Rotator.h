#pragma once
// How a body turns towards where it goes: a designer-chosen strategy asset.
#include <glm/glm.hpp>

#include "engine/Content/DataAsset.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Movement {

class Rotator : public Engine::DataAsset {
public:
  // Turns `agent` a step towards the heading of `velocity`.
  virtual void Rotate(Engine::Transform* agent, glm::vec3 velocity) const = 0;

  static void Reflect(Engine::TypeBuilder<Rotator>& t);
};

}  // namespace Gameplay::Movement
