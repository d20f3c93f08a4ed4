/*
 * Builds one enemy from its static data through the game factory. Construct has to supply the
 * factory before Spawn is called. Spawn then creates the waypoints, creates the enemy at this
 * object's position and rotation, lets the factory configure it with camera and waypoints, and
 * applies the colour last.
 */
#include "game/Gameplay/Enemies/EnemySpawner.h"

#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/AI/Waypoint.h"
#include "game/Gameplay/Fx/MaterialChanger.h"
#include "game/Gameplay/StaticData/EnemyStaticData.h"
#include "game/Infrastructure/Factory/IGameFactory.h"

namespace Gameplay::Enemies {

void EnemySpawner::Construct(Infrastructure::Factory::IGameFactory* factory, Engine::Camera* mainCamera) {
  _factory = factory;
  _mainCamera = mainCamera;
}

Engine::GameObject* EnemySpawner::Spawn() {
  // A spawner without static data is skipped silently, while a missing prefab or factory is logged
  // as an error.
  if (!staticData) return nullptr;
  if (!staticData->prefab || !_factory) {
    // With both missing, the message names the prefab, since the factory is blamed only when a
    // prefab exists.
    Engine::Log::Error("Enemy spawner '" + gameObject()->name() + "': " + staticData->name() +
                       (staticData->prefab ? " cannot be built without a factory" : " has no prefab"));
    return nullptr;
  }
  Engine::GameObject& prefab = *staticData->prefab.Get();
  std::vector<AI::Waypoint*> points;
  for (const glm::vec3& position : waypoints) {
    Engine::GameObject* waypoint = _factory->CreateWaypoint(prefab.name() + "-waypoint", position, transform());
    // A waypoint that could not be made, or has no Waypoint component, is left out, so points
    // keeps the order of waypoints but may be shorter.
    if (auto* point = waypoint ? waypoint->GetComponent<AI::Waypoint>() : nullptr) points.push_back(point);
  }
  Engine::GameObject* enemy =
      _factory->SpawnEnemy(prefab, transform()->position(), transform()->rotation(), transform());
  if (!enemy) return nullptr;
  _factory->ConfigureEnemy(*enemy, _mainCamera.Get(), points);
  // -1 keeps the template's (or the level's chosen) look.
  if (colorId >= 0)
    if (auto* changer = enemy->GetComponentInChildren<Fx::MaterialChanger>()) changer->Set(colorId);
  return enemy;
}

void EnemySpawner::Reflect(Engine::TypeBuilder<EnemySpawner>& t) {
  t.Base<Engine::Behaviour>()
      .Field("staticData", &EnemySpawner::staticData)
      .Field("colorId", &EnemySpawner::colorId)
      .Field("waypoints", &EnemySpawner::waypoints);
}

}  // namespace Gameplay::Enemies

ENGINE_REGISTER_TYPE(Gameplay::Enemies::EnemySpawner, "EnemySpawner")
