#pragma once
// Builds the player, levels, cameras, weapons and the pickup and hit-effect pools from the asset
// catalogue and wires their run-time references. The catalogue is the global AssetReferences
// unless one is given (tests, tools). A missing catalogue entry is a content fault: logged with
// the field's name, and the operation gives null.
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Object.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/UI/RectTransform.h"
#include "game/Infrastructure/AssetManagement/IAssetProvider.h"
#include "game/Infrastructure/Factory/AssetReferences.h"
#include "game/Infrastructure/Factory/CatalogueAccess.h"
#include "game/Infrastructure/Factory/IGameFactory.h"

namespace Gameplay::StaticData {
class IStaticDataService;
}

namespace Gameplay::Enemies::AI {
class Waypoint;
}

namespace Infrastructure::Factory {

class GameFactory final : public IGameFactory {
public:
  static constexpr const char* JoystickBackground = "Background";
  static constexpr const char* JoystickHandle = "Background/Handle";

  GameFactory(std::shared_ptr<AssetManagement::IAssetProvider> assets,
              std::shared_ptr<Gameplay::StaticData::IStaticDataService> staticData,
              AssetReferences* catalogue = nullptr);

  // The HUD joystick, kept across scene loads: a T (a joystick with `background` and `handle`
  // rect fields) added to the first child of the template's copy, its ring the child's
  // "Background" and its knob "Background/Handle".
  template <class T>
  T* CreateHudJoystick();

  Gameplay::Player::Player* CreatePlayer(Engine::Transform& spawnPoint, Engine::Transform* parent,
                                         const Gameplay::Levels::Level& level, Engine::Camera* mainCamera,
                                         bool isTestStickman) override;
  Gameplay::Levels::Level* CreateLevel(const Gameplay::Levels::Level& levelPrefab, Engine::Transform* parent) override;
  Engine::Camera* CreateMainCamera(Engine::Transform* parent) override;
  std::vector<Engine::VirtualCamera*> CreateVirtualCameras(Engine::Transform* parent,
                                                           const Gameplay::Levels::Level& level) override;
  Engine::GameObject* CreateAutoGatheringUI(Engine::Transform* parent) override;
  Engine::GameObject* CreateStealthUI(Engine::Transform* parent) override;
  Engine::GameObject* CreateEmptyObject(const std::string& objectName, glm::vec3 spawnPosition) override;
  Engine::GameObject* CreateObject(const Engine::GameObject& prefab, glm::vec3 spawnPosition, glm::quat spawnRotation,
                                   Engine::Transform* parent) override;
  Engine::GameObject* CreateMerchant(const Engine::Transform& levelMerchantSpawnTransform,
                                     Engine::Transform* levelRoot) override;

  // A LevelGenerator working through `gameFactory` and reading levels through `loadService`.
  [[nodiscard]] std::shared_ptr<Gameplay::Levels::Generation::ILevelGenerator> CreateLevelGenerator(
      IGameFactory& gameFactory, PlayerProgress::ILoadSaveSerice& loadService) override;
  // levelGenerationDataForest01 for Forest, levelGenerationDataMountains01 for Mountains (null,
  // logged, when the entry is not set); any other level throws std::invalid_argument.
  [[nodiscard]] Gameplay::Levels::Generation::LevelGeneratorData* CreateLevelGeneratorData(
      const Gameplay::Levels::Level& level) override;
  Engine::NavMeshSurface* CreateNavMeshSurface(Engine::Transform* parent) override;
  Engine::GameObject* CreateWaypoint(const std::string& name, glm::vec3 spawnPoint, Engine::Transform* parent) override;

  Gameplay::StaticData::CountdownObjectSpawnerData* CreateCorpseSpawnData() override;
  Gameplay::StaticData::CountdownObjectSpawnerData* CreateNPCSpawnData() override;
  Gameplay::StaticData::CountdownObjectSpawnerData* CreateMerchantSpawnData() override;
  // The villager data of the stickman test levels; for the villager creation of this factory.
  Gameplay::StaticData::CountdownObjectSpawnerData* CreateStickmanNPCSpawnData();

  void CreatePooledParticleSystems(Services::ObjectPool::IObjectPool& objectPool) override;
  void CreatePooledPickups(Services::ObjectPool::IObjectPool& objectPool) override;

  Common::GameEvents::ListenerBasic* CreateListener(Engine::GameObject& targetObject,
                                                    Common::GameEvents::GameEvent& gameEvent) override;

  // Throws std::out_of_range (as the static data service does), after logging it, for an id
  // without data.
  Gameplay::StaticData::WeaponStaticData& GetWeaponData(Common::ConstantsAndEnums::WeaponId weaponId) override;
  Gameplay::WeaponSystems::Weapon* CreateWeapon(Common::ConstantsAndEnums::WeaponId weaponId,
                                                Engine::Transform* parent) override;
  Gameplay::WeaponSystems::Weapon* CreateWeapon(const Gameplay::StaticData::WeaponStaticData& weaponData,
                                                Engine::Transform* parent) override;
  Gameplay::WeaponSystems::Weapon* CreateWeapon(const Gameplay::StaticData::WeaponStaticData& weaponData,
                                                std::function<float()> customFormulaValue,
                                                Engine::Transform* parent) override;

  // ---- creatures
  // SpawnEnemy is the interface's: a copy made while the template is switched off.
  // Wires an instance from SpawnEnemy (weapon slots know this factory, creature and villager
  // equipment is initialised), hands `waypoints` to its patrol and activates it. A patroller given
  // no waypoints is named in an error and stands where it is.
  void ConfigureEnemy(Engine::GameObject& instance, Engine::Camera* mainCamera,
                      const std::vector<Gameplay::Enemies::AI::Waypoint*>& waypoints) override;
  Gameplay::Enemies::EnemySpawner* CreateEnemySpawner(const Gameplay::StaticData::EnemySpawnerData& record,
                                                      IGameFactory& factory, Engine::Camera* mainCamera,
                                                      Engine::Transform* parent) override;
  // SpawnEnemy, the same wiring as ConfigureEnemy (the patrol keeps what the template carries),
  // activated.
  Engine::GameObject* CreateEnemy(Engine::GameObject& enemy, glm::vec3 spawnPosition, glm::quat spawnRotation,
                                  Engine::Transform* parent, Engine::Camera* mainCamera);

  // The 21 pickup and pickup-visual templates in pool order (missing entries are empty handles):
  // first the PickupTemplateCount pickups, then their visuals.
  static constexpr std::size_t PickupTemplateCount = 10;
  [[nodiscard]] static std::vector<Engine::Ref<Engine::GameObject>> PooledPickupTemplates(
      const AssetReferences& catalogue);
  // The four hit-particle templates in pool order.
  [[nodiscard]] static std::vector<Engine::Ref<Engine::ParticleSystem>> PooledParticleTemplates(
      const AssetReferences& catalogue);

private:
  [[nodiscard]] AssetReferences* Catalogue(const char* what) const { return _catalogue.Get(what); }
  Engine::GameObject* CopyUnder(const Engine::Ref<Engine::GameObject>& prefab, const char* field,
                                Engine::Transform* parent) {
    return CatalogueAccess::CopyUnder(*_assets, prefab, field, parent);
  }
  void ConstructEnemy(Engine::GameObject& instance);
  static Engine::RectTransform* RectAt(const Engine::GameObject& root, const char* path);

  std::shared_ptr<AssetManagement::IAssetProvider> _assets;
  std::shared_ptr<Gameplay::StaticData::IStaticDataService> _staticData;
  CatalogueAccess _catalogue;
  // Placement of villagers and corpses; seeded once from the engine's generator, never reseeded.
  Engine::Random _random;
};

template <class T>
T* GameFactory::CreateHudJoystick() {
  AssetReferences* catalogue = Catalogue("the HUD joystick");
  if (!catalogue) return nullptr;
  Engine::GameObject* hud = CopyUnder(catalogue->hudJoystickPath, "hudJoystickPath", nullptr);
  if (!hud) return nullptr;
  if (hud->transform()->childCount() == 0) {
    Engine::Log::Error("HUD joystick template " + catalogue->hudJoystickPath->name() +
                       " has no child for the joystick");
    return nullptr;
  }
  Engine::GameObject* area = hud->transform()->GetChild(0)->gameObject();
  Engine::DontDestroyOnLoad(hud);
  T* joystick = area->AddComponent<T>();
  joystick->background = RectAt(*area, JoystickBackground);
  joystick->handle = RectAt(*area, JoystickHandle);
  return joystick;
}

}  // namespace Infrastructure::Factory
