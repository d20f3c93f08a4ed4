#pragma once
// One enemy placement of a template level, made by the game factory from a spawner record: Spawn()
// creates the enemy's waypoints and the enemy under this object and has the factory wire it.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class Camera;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::StaticData {
class EnemyStaticData;
}
namespace Infrastructure::Factory {
class IGameFactory;
}

namespace Gameplay::Enemies {

class EnemySpawner final : public Engine::Behaviour {
public:
  Engine::Ref<StaticData::EnemyStaticData> staticData;
  int colorId = -1;  // -1 keeps the template's colours
  std::vector<glm::vec3> waypoints;

  void Construct(Infrastructure::Factory::IGameFactory* factory, Engine::Camera* mainCamera);
  // The new enemy's object; null without static data, template or factory.
  Engine::GameObject* Spawn();

  static void Reflect(Engine::TypeBuilder<EnemySpawner>& t);

private:
  Infrastructure::Factory::IGameFactory* _factory = nullptr;
  Engine::Ref<Engine::Camera> _mainCamera;
};

}  // namespace Gameplay::Enemies
