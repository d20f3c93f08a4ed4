#pragma once
// A running world with a navigation surface over a floor of square tiles (top face at y = 0), and
// helpers to add walls, agents and obstacles. Geometry comes from NavMeshGeometrySource boxes, so
// these tests do not depend on colliders or renderers.
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshGeometrySource.h"
#include "engine/Navigation/NavMeshObstacle.h"
#include "engine/Navigation/NavMeshSurface.h"

namespace NavigationTests {

class NavigationTest : public ::testing::Test {
protected:
  NavigationTest() {
    surfaceObject = Engine::GameObject::Create("NavMeshSurface");
    surface = surfaceObject->AddComponent<Engine::NavMeshSurface>();
  }

  // A box of geometry, `center` and `size` in world space, under the surface by default.
  Engine::GameObject* AddBox(const std::string& name, glm::vec3 center, glm::vec3 size,
                             Engine::GameObject* parent = nullptr) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform()->SetParent((parent ? parent : surfaceObject)->transform());
    go->transform()->SetPosition(center);
    go->AddComponent<Engine::NavMeshGeometrySource>()->size = size;
    return go;
  }

  // nx x nz tiles of `tile` metres from the origin along +X and +Z, 0.2 m thick.
  void AddFloor(int nx, int nz, float tile) {
    for (int j = 0; j < nz; ++j)
      for (int i = 0; i < nx; ++i)
        AddBox("Tile" + std::to_string(j) + "-" + std::to_string(i),
               {(static_cast<float>(i) + 0.5f) * tile, -0.1f, (static_cast<float>(j) + 0.5f) * tile},
               {tile, 0.2f, tile});
  }

  Engine::NavMeshAgent* AddAgent(glm::vec3 position, const std::string& name = "Agent") {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go->AddComponent<Engine::NavMeshAgent>();
  }

  Engine::NavMeshObstacle* AddObstacle(glm::vec3 center, glm::vec3 size, bool carving = true) {
    Engine::GameObject* go = Engine::GameObject::Create("Obstacle");
    go->transform()->SetPosition(center);
    auto* obstacle = go->AddComponent<Engine::NavMeshObstacle>();
    obstacle->size = size;
    obstacle->carving = carving;
    return obstacle;
  }

  void Build() { ASSERT_TRUE(surface->BuildNavMesh()); }

  // Length of the mesh path between two points; -1 when there is none.
  static float PathLength(glm::vec3 from, glm::vec3 to, Engine::NavMeshPathStatus* status = nullptr) {
    Engine::NavMeshPath path;
    const bool found = Engine::NavMesh::CalculatePath(from, to, Engine::NavMesh::AllAreas, path);
    if (status) *status = path.status();
    return found ? path.length() : -1.0f;
  }

  static float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
  }

  Engine::World world;
  Engine::GameObject* surfaceObject = nullptr;
  Engine::NavMeshSurface* surface = nullptr;
};

}  // namespace NavigationTests
