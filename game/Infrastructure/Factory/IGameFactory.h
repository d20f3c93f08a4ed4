#pragma once
// Builds what the game creates at run time from content: the player, levels, cameras, weapons and
// the pickup and hit-effect pools, wiring their run-time references. The level population has
// null defaults here (villagers and corpse lootboxes until those systems are built, and the level
// generator for factories that build no locations): they create nothing and say so at debug level.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/Common/ConstantsAndEnums/WeaponId.h"
#include "game/Infrastructure/Services/IService.h"

namespace Engine {
class Camera;
class GameObject;
class NavMeshSurface;
class Transform;
class VirtualCamera;
}  // namespace Engine
namespace Gameplay::Enemies {
class EnemySpawner;
}
namespace Gameplay::Enemies::AI {
class Waypoint;
}
namespace Common::GameEvents {
class GameEvent;
class ListenerBasic;
}  // namespace Common::GameEvents
namespace Gameplay::Levels {
class Level;
}
namespace Gameplay::Levels::Generation {
class ILevelGenerator;
class LevelGeneratorData;
}  // namespace Gameplay::Levels::Generation
namespace Infrastructure::PlayerProgress {
class ILoadSaveSerice;
}
namespace Gameplay::Player {
class Player;
}
namespace Gameplay::StaticData {
class CountdownObjectSpawnerData;
struct EnemySpawnerData;
class WeaponStaticData;
}  // namespace Gameplay::StaticData
namespace Gameplay::WeaponSystems {
class Weapon;
}
namespace Infrastructure::Services::ObjectPool {
class IObjectPool;
}

namespace Infrastructure::Factory {

class IGameFactory : public virtual Services::IService {
public:
  // ---- player, level, cameras
  // The player template (or its stickman variant) at the spawn point under `parent`, wired: its
  // revive point is the spawn point, its weapon slots know this factory, its equipment is on.
  virtual Gameplay::Player::Player* CreatePlayer(Engine::Transform& spawnPoint, Engine::Transform* parent,
                                                 const Gameplay::Levels::Level& level, Engine::Camera* mainCamera,
                                                 bool isTestStickman) = 0;
  virtual Gameplay::Levels::Level* CreateLevel(const Gameplay::Levels::Level& levelPrefab,
                                               Engine::Transform* parent) = 0;
  virtual Engine::Camera* CreateMainCamera(Engine::Transform* parent) = 0;
  virtual std::vector<Engine::VirtualCamera*> CreateVirtualCameras(Engine::Transform* parent,
                                                                   const Gameplay::Levels::Level& level) = 0;
  virtual Engine::GameObject* CreateAutoGatheringUI(Engine::Transform* parent) = 0;
  // Null when no stealth canvas is configured.
  virtual Engine::GameObject* CreateStealthUI(Engine::Transform* parent) = 0;
  virtual Engine::GameObject* CreateEmptyObject(const std::string& objectName, glm::vec3 spawnPosition) = 0;
  virtual Engine::GameObject* CreateObject(const Engine::GameObject& prefab, glm::vec3 spawnPosition,
                                           glm::quat spawnRotation, Engine::Transform* parent) = 0;
  virtual Engine::GameObject* CreateMerchant(const Engine::Transform& levelMerchantSpawnTransform,
                                             Engine::Transform* levelRoot) = 0;

  // ---- level population
  // The level generator the container holds from start-up on.
  [[nodiscard]] virtual std::shared_ptr<Gameplay::Levels::Generation::ILevelGenerator> CreateLevelGenerator(
      IGameFactory& gameFactory, PlayerProgress::ILoadSaveSerice& loadService);
  // The generator data of a generated level; a level other than Forest or Mountains throws
  // std::invalid_argument "Non available level name for generation. Got: <name>".
  [[nodiscard]] virtual Gameplay::Levels::Generation::LevelGeneratorData* CreateLevelGeneratorData(
      const Gameplay::Levels::Level& level);
  // A copy of the catalogue's navigation-mesh surface template under `parent`, or null.
  virtual Engine::NavMeshSurface* CreateNavMeshSurface(Engine::Transform* parent);
  // A copy of the catalogue's waypoint template at `spawnPoint` under `parent`, named `name`.
  virtual Engine::GameObject* CreateWaypoint(const std::string& name, glm::vec3 spawnPoint, Engine::Transform* parent);
  // A copy of a creature template that starts inactive (the template is switched off while it is
  // copied), to be wired by ConfigureEnemy.
  virtual Engine::GameObject* SpawnEnemy(Engine::GameObject& enemy, glm::vec3 spawnPosition, glm::quat spawnRotation,
                                         Engine::Transform* parent);
  // Wires a SpawnEnemy copy (weapons, equipment, its patrol's `waypoints`) and switches it on; the
  // default only builds a T-Rex's skin (BuildSkin) and switches it on.
  virtual void ConfigureEnemy(Engine::GameObject& instance, Engine::Camera* mainCamera,
                              const std::vector<Gameplay::Enemies::AI::Waypoint*>& waypoints);
  // A copy of the catalogue's enemy spawner under `parent`, constructed with `factory` and
  // `mainCamera`, placed and filled from `record`; null (logged) without a spawner template.
  virtual Gameplay::Enemies::EnemySpawner* CreateEnemySpawner(const Gameplay::StaticData::EnemySpawnerData& record,
                                                              IGameFactory& factory, Engine::Camera* mainCamera,
                                                              Engine::Transform* parent);
  // While `instance` is still inactive: a T-Rex (LoadTRexSkin on its root) gets the body of its
  // level, then its event and bone references are looked up in that body, so that every listener
  // finds them when it is created at activation.
  static void BuildSkin(Engine::GameObject& instance);
  // One wandering villager at a free generator cell, or null.
  virtual Engine::GameObject* CreateNPC(Gameplay::Levels::Generation::ILevelGenerator& levelGenerator,
                                        Engine::Transform* levelRoot, Engine::Camera* mainCamera, bool isTestStickman);
  // One corpse lootbox at a free generator cell, or null.
  virtual Engine::GameObject* CreateCorpse(Gameplay::Levels::Generation::ILevelGenerator& levelGenerator,
                                           Engine::Transform* parent);

  // ---- spawn data of the world timers
  virtual Gameplay::StaticData::CountdownObjectSpawnerData* CreateCorpseSpawnData() = 0;
  virtual Gameplay::StaticData::CountdownObjectSpawnerData* CreateNPCSpawnData() = 0;
  virtual Gameplay::StaticData::CountdownObjectSpawnerData* CreateMerchantSpawnData() = 0;

  // ---- pools, filled once when the main scene has loaded
  virtual void CreatePooledParticleSystems(Services::ObjectPool::IObjectPool& objectPool) = 0;
  virtual void CreatePooledPickups(Services::ObjectPool::IObjectPool& objectPool) = 0;

  // ---- events
  // A ListenerBasic on `targetObject` listening to `gameEvent` (with an empty response if none).
  virtual Common::GameEvents::ListenerBasic* CreateListener(Engine::GameObject& targetObject,
                                                            Common::GameEvents::GameEvent& gameEvent) = 0;

  // ---- weapons
  // The static data of `weaponId`; an id without data is a content fault (see the implementation).
  virtual Gameplay::StaticData::WeaponStaticData& GetWeaponData(Common::ConstantsAndEnums::WeaponId weaponId) = 0;
  // A copy of the data's weapon template under `parent`, its Weapon filled from the data.
  virtual Gameplay::WeaponSystems::Weapon* CreateWeapon(Common::ConstantsAndEnums::WeaponId weaponId,
                                                        Engine::Transform* parent) = 0;
  virtual Gameplay::WeaponSystems::Weapon* CreateWeapon(const Gameplay::StaticData::WeaponStaticData& weaponData,
                                                        Engine::Transform* parent) = 0;
  // As above, with `customFormulaValue` used for the damage instead of the data's formula.
  virtual Gameplay::WeaponSystems::Weapon* CreateWeapon(const Gameplay::StaticData::WeaponStaticData& weaponData,
                                                        std::function<float()> customFormulaValue,
                                                        Engine::Transform* parent) = 0;
};

}  // namespace Infrastructure::Factory
