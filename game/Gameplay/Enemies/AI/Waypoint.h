#pragma once
// A point of a patrol loop; it knows the patroller that walks it.
#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::AI {

class Waypoint final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::GameObject> linkedAgent;
  glm::vec4 color{1.0f, 1.0f, 0.0f, 1.0f};  // editor gizmo only

  static void Reflect(Engine::TypeBuilder<Waypoint>& t);
};

}  // namespace Gameplay::Enemies::AI
