#pragma once
// One enemy placement on a template level: what, where, facing where, its colour (-1 keeps the
// template's) and its patrol waypoints.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::StaticData {

class EnemyStaticData;

struct EnemySpawnerData {
  Engine::Ref<EnemyStaticData> data;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  int colorId = -1;
  std::vector<glm::vec3> waypoints;

  void Validate() const {}

  static void Reflect(Engine::TypeBuilder<EnemySpawnerData>& t);
};

}  // namespace Gameplay::StaticData
