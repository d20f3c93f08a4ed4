/*
 * Builds the game's run-time objects by copying templates through the asset provider and then
 * wiring the copies. Most creation methods take the same path: get the catalogue, check the entry,
 * copy it, finish the copy, and return null if a step fails, so callers must test the result.
 * Weapon slots are handed this factory before the equipment that goes with them is initialized.
 * Enemies are switched on only after that wiring. The pool methods create nothing themselves but
 * register templates with an object pool under their instance ids.
 */
#include "game/Infrastructure/Factory/GameFactory.h"

#include <stdexcept>

#include "engine/Camera/Camera.h"
#include "engine/Camera/VirtualCamera.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Log.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/ListenerBasic.h"
#include "game/Gameplay/Enemies/AI/Waypoint.h"
#include "game/Gameplay/Enemies/EnemySpawner.h"
#include "game/Gameplay/Enemies/NPC/Patrolling.h"
#include "game/Gameplay/Gathering/PickupSpawner.h"
#include "game/Gameplay/Levels/Generation/LevelGenerator.h"
#include "game/Gameplay/Levels/Generation/LevelGeneratorData.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/StaticData/CountdownObjectSpawnerData.h"
#include "game/Gameplay/StaticData/EnemySpawnerData.h"
#include "game/Gameplay/StaticData/IStaticDataService.h"
#include "game/Gameplay/StaticData/WeaponStaticData.h"
#include "game/Gameplay/WeaponSystems/EquipmentEnemy.h"
#include "game/Gameplay/WeaponSystems/EquipmentNPCAggressor.h"
#include "game/Gameplay/WeaponSystems/EquipmentNPCGatherer.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"
#include "game/Infrastructure/Factory/AssetPaths.h"
#include "game/Infrastructure/Services/ObjectPool/IObjectPool.h"

namespace Infrastructure::Factory {

using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::WeaponId;
using Gameplay::StaticData::CountdownObjectSpawnerData;
using Gameplay::StaticData::WeaponStaticData;
using Gameplay::WeaponSystems::Weapon;

namespace {
// Lets the free function below and the methods report an unset entry in the same words as
// CatalogueAccess.
void Missing(const char* field) {
  CatalogueAccess::Missing(field);
}

// The pool size a catalogue variable holds; -1 (logged) when it is not set.
int PoolSize(const AssetReferences::PoolSizeRef& size, const char* field) {
  if (!size) {
    Missing(field);
    return -1;
  }
  // Passed on unchecked. Callers take any negative number as not set, so a negative value in the
  // asset also means no pools, but without a log line; zero goes through to the pool.
  return size->value;
}
}  // namespace

// A null catalogue is allowed and means the global one, looked up at each use. The factory's own
// generator is seeded with one draw from the global one.
GameFactory::GameFactory(std::shared_ptr<AssetManagement::IAssetProvider> assets,
                         std::shared_ptr<Gameplay::StaticData::IStaticDataService> staticData,
                         AssetReferences* catalogue)
    : _assets(std::move(assets)),
      _staticData(std::move(staticData)),
      _catalogue("GameFactory", catalogue),
      _random(static_cast<std::uint64_t>(Engine::Random::Global().Next())) {}

// The path is relative to the root's transform. A missing child and a child without a rect
// transform give the same error and the same null.
Engine::RectTransform* GameFactory::RectAt(const Engine::GameObject& root, const char* path) {
  Engine::Transform* found = root.transform()->Find(path);
  auto* rect = found ? found->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
  if (!rect) Engine::Log::Error("HUD joystick " + root.name() + " has no rect transform at " + path);
  return rect;
}

// ---- player, level, cameras

Gameplay::Player::Player* GameFactory::CreatePlayer(Engine::Transform& spawnPoint, Engine::Transform* parent,
                                                    const Gameplay::Levels::Level& level, Engine::Camera* mainCamera,
                                                    bool isTestStickman) {
  AssetReferences* catalogue = Catalogue("the player");
  if (!catalogue) return nullptr;
  // Bound by reference to the entry in the catalogue; the same flag picks the field name for the
  // error below, so the two choices must stay in step.
  const auto& prefab = isTestStickman ? catalogue->stickmanPlayerPath : catalogue->playerPath;
  if (!prefab) {
    Missing(isTestStickman ? "stickmanPlayerPath" : "playerPath");
    return nullptr;
  }
  // The entry refers to the Player component, so the copy is made from the object that carries it,
  // and the typed call hands back the Player of the copy.
  auto* player = _assets->Instantiate<Gameplay::Player::Player>(*prefab->gameObject(), spawnPoint, parent);
  if (!player) return nullptr;
  // Refers to the transform passed in, not to a position read from it now.
  player->revivePoint = &spawnPoint;
  // The GPS arrow to enemies (constructed with level.levelName) and the billboards turned towards
  // mainCamera are wired here once those components exist.
  (void)level;
  (void)mainCamera;
  // Every slot gets the factory before the equipment is initialized, the same order as in
  // ConstructEnemy. The true argument includes inactive children, so hidden slots are wired as
  // well.
  for (auto* slot : player->gameObject()->GetComponentsInChildren<Gameplay::WeaponSystems::WeaponSlot>(true))
    slot->Construct(this);
  // A template without player equipment is accepted silently.
  if (auto* equipment = player->gameObject()->GetComponentInChildren<Gameplay::WeaponSystems::EquipmentPlayer>(true))
    equipment->Initialize();
  return player;
}

// Needs no catalogue: the caller supplies the prefab, and the object that carries the given Level
// is copied whole.
Gameplay::Levels::Level* GameFactory::CreateLevel(const Gameplay::Levels::Level& levelPrefab,
                                                  Engine::Transform* parent) {
  // The lists a level owns are shared assets: a new copy starts them empty.
  Gameplay::Levels::Level* level = _assets->Instantiate<Gameplay::Levels::Level>(*levelPrefab.gameObject(), parent);
  if (level) level->ClearRuntimeData();
  return level;
}

Engine::Camera* GameFactory::CreateMainCamera(Engine::Transform* parent) {
  AssetReferences* catalogue = Catalogue("the main camera");
  if (!catalogue) return nullptr;
  if (!catalogue->mainCameraPath) {
    Missing("mainCameraPath");
    return nullptr;
  }
  return _assets->Instantiate<Engine::Camera>(*catalogue->mainCameraPath->gameObject(), parent);
}

std::vector<Engine::VirtualCamera*> GameFactory::CreateVirtualCameras(Engine::Transform* parent,
                                                                      const Gameplay::Levels::Level& level) {
  AssetReferences* catalogue = Catalogue("the virtual cameras");
  if (!catalogue) return {};
  // Stays null if the chosen set is not in the catalogue, which ends in an empty list below.
  Engine::GameObject* cameras = nullptr;
  switch (level.levelName) {
    case LevelName::Hub:
      cameras = CopyUnder(catalogue->virtualCamerasHubPath, "virtualCamerasHubPath", parent);
      break;
    case LevelName::TRexIsland:
      cameras = CopyUnder(catalogue->virtualCamerasTRexIslandPath, "virtualCamerasTRexIslandPath", parent);
      break;
    // Takes in each level other than the two above, including any added to the enum later, so a
    // new level gets the fighting cameras unless it has its own case.
    default:
      cameras = CopyUnder(catalogue->virtualCamerasFightingPath, "virtualCamerasFightingPath", parent);
      break;
  }
  // Close-up cameras wait inactive for their events; they are part of the set all the same.
  return cameras ? cameras->GetComponentsInChildren<Engine::VirtualCamera>(true)
                 : std::vector<Engine::VirtualCamera*>{};
}

Engine::GameObject* GameFactory::CreateAutoGatheringUI(Engine::Transform* parent) {
  AssetReferences* catalogue = Catalogue("the auto-gathering UI");
  // CopyUnder reports an unset template, so only the catalogue itself is tested here.
  return catalogue ? CopyUnder(catalogue->autoGatheringCanvasPath, "autoGatheringCanvasPath", parent) : nullptr;
}

Engine::GameObject* GameFactory::CreateStealthUI(Engine::Transform* parent) {
  AssetReferences* catalogue = Catalogue("the stealth UI");
  // A missing catalogue has already been logged by the lookup, while an unset canvas passes
  // silently; that is why CopyUnder, which would log it, is not used.
  if (!catalogue || !catalogue->stealthCanvas) return nullptr;  // optional
  return _assets->Instantiate(*catalogue->stealthCanvas, parent);
}

// Made by the engine directly, with no template, and given no parent here.
Engine::GameObject* GameFactory::CreateEmptyObject(const std::string& objectName, glm::vec3 spawnPosition) {
  Engine::GameObject* object = Engine::GameObject::Create(objectName);
  object->transform()->SetPosition(spawnPosition);
  return object;
}

Engine::GameObject* GameFactory::CreateObject(const Engine::GameObject& prefab, glm::vec3 spawnPosition,
                                              glm::quat spawnRotation, Engine::Transform* parent) {
  // Parent and pose travel together, so a single copy call both attaches and places the object.
  Engine::InstantiateParams params;
  params.parent = parent;
  params.hasPose = true;
  params.position = spawnPosition;
  params.rotation = spawnRotation;
  return _assets->Copy(prefab, params);
}

Engine::GameObject* GameFactory::CreateMerchant(const Engine::Transform& levelMerchantSpawnTransform,
                                                Engine::Transform* levelRoot) {
  // Only the template is optional; a missing catalogue is still logged as an error.
  AssetReferences* catalogue = Catalogue("the travelling merchant");
  if (!catalogue) return nullptr;
  // Optional: a catalogue without a merchant template has no merchant yet. A reference that names
  // no template is a content fault, found before the game starts.
  if (!catalogue->travellingMerchantPath) {
    Engine::Log::Debug("No travelling merchant template in the catalogue; no merchant appears");
    return nullptr;
  }
  // The spawn transform supplies the place and the level root becomes the parent.
  return _assets->Instantiate(*catalogue->travellingMerchantPath, levelMerchantSpawnTransform, levelRoot);
}

// ---- generated locations

std::shared_ptr<Gameplay::Levels::Generation::ILevelGenerator> GameFactory::CreateLevelGenerator(
    IGameFactory& gameFactory, PlayerProgress::ILoadSaveSerice& loadService) {
  // The generator works through the factory passed in, which need not be this object.
  return std::make_shared<Gameplay::Levels::Generation::LevelGenerator>(gameFactory, loadService);
}

Gameplay::Levels::Generation::LevelGeneratorData* GameFactory::CreateLevelGeneratorData(
    const Gameplay::Levels::Level& level) {
  // Two levels can be generated, so one flag is enough to pick both the data and the field name in
  // the error.
  const bool forest = level.levelName == LevelName::Forest;
  // Tested before the catalogue is fetched: a wrong level is a caller's mistake and throws, with
  // or without a catalogue, whereas absent data is logged and returned as null.
  if (!forest && level.levelName != LevelName::Mountains)
    throw std::invalid_argument("Non available level name for generation. Got: " +
                                Engine::EnumToString(level.levelName));
  AssetReferences* catalogue = Catalogue("the generator data");
  if (!catalogue) return nullptr;
  // Hands out the catalogue's own asset, not a copy, so a change made through the pointer is seen
  // by every user of it.
  auto* data = forest ? catalogue->levelGenerationDataForest01.Get() : catalogue->levelGenerationDataMountains01.Get();
  if (!data) Missing(forest ? "levelGenerationDataForest01" : "levelGenerationDataMountains01");
  return data;
}

Engine::NavMeshSurface* GameFactory::CreateNavMeshSurface(Engine::Transform* parent) {
  AssetReferences* catalogue = Catalogue("the navigation surface");
  if (!catalogue) return nullptr;
  if (!catalogue->navMeshSurface) {
    Missing("navMeshSurface");
    return nullptr;
  }
  // The entry is a component handle, so its object is copied and the surface of the copy is
  // returned.
  return _assets->Instantiate<Engine::NavMeshSurface>(*catalogue->navMeshSurface->gameObject(), parent);
}

Engine::GameObject* GameFactory::CreateWaypoint(const std::string& name, glm::vec3 spawnPoint,
                                                Engine::Transform* parent) {
  AssetReferences* catalogue = Catalogue("the waypoints");
  if (!catalogue) return nullptr;
  if (!catalogue->waypointPath) {
    Missing("waypointPath");
    return nullptr;
  }
  // glm takes the quaternion as w, x, y, z, so 1, 0, 0, 0 is the identity: the waypoint is created
  // without rotation.
  Engine::GameObject* waypoint =
      CreateObject(*catalogue->waypointPath, spawnPoint, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
  // Replaces the name the copy got when it was made, so that each waypoint can carry its own.
  if (waypoint) waypoint->SetName(name);
  return waypoint;
}

// ---- spawn data

CountdownObjectSpawnerData* GameFactory::CreateCorpseSpawnData() {
  // Like the three methods after it, creates nothing despite its name: it returns the shared asset
  // from the catalogue. An unset entry comes back as null without a log line, so the caller has to
  // test for it.
  AssetReferences* catalogue = Catalogue("the corpse lootbox spawn data");
  return catalogue ? catalogue->corpseLootboxData.Get() : nullptr;
}

CountdownObjectSpawnerData* GameFactory::CreateNPCSpawnData() {
  AssetReferences* catalogue = Catalogue("the villager spawn data");
  return catalogue ? catalogue->npcSpawnData.Get() : nullptr;
}

CountdownObjectSpawnerData* GameFactory::CreateMerchantSpawnData() {
  AssetReferences* catalogue = Catalogue("the merchant spawn data");
  return catalogue ? catalogue->merchantSpawnData.Get() : nullptr;
}

CountdownObjectSpawnerData* GameFactory::CreateStickmanNPCSpawnData() {
  AssetReferences* catalogue = Catalogue("the stickman villager spawn data");
  return catalogue ? catalogue->stickmanNpcSpawnData.Get() : nullptr;
}

// ---- pools

std::vector<Engine::Ref<Engine::ParticleSystem>> GameFactory::PooledParticleTemplates(const AssetReferences& c) {
  // The order matters to the error text of CreatePooledParticleSystems, which counts from 1:
  // number 3 is rexBiteParticlePath. A particle left out of this list gets no pool there.
  return {c.lightningParticlePath, c.usualPlayerAttackParticlePath, c.rexBiteParticlePath, c.dinoAttackParticlePath};
}

std::vector<Engine::Ref<Engine::GameObject>> GameFactory::PooledPickupTemplates(const AssetReferences& c) {
  // Also numbered from 1 in the errors: the ten pickups are 1 to 10 and the eleven visuals 11 to
  // 21, so number 8 is pickupWeaponPath and number 18 is pickupVisualHeart15Path. A new pickup
  // must be added here to be pooled; adding it at the end keeps the other numbers.
  return {c.pickupWoodPath,          c.pickupWoodMountainPath,  c.pickupRockPath,
          c.pickupBonePath,          c.pickupSkullPath,         c.pickupGemPath,
          c.pickupDinoEggPath,       c.pickupWeaponPath,        c.pickupHealingPath,
          c.pickupHealthUpPath,      c.pickupVisualWoodPath,    c.pickupVisualWoodMountainPath,
          c.pickupVisualRockPath,    c.pickupVisualBonePath,    c.pickupVisualSkullPath,
          c.pickupVisualGemPath,     c.pickupVisualDinoEggPath, c.pickupVisualHeart15Path,
          c.pickupVisualHeart25Path, c.pickupVisualHeart50Path, c.pickupVisualHeartPath};
}

void GameFactory::CreatePooledParticleSystems(Services::ObjectPool::IObjectPool& objectPool) {
  AssetReferences* catalogue = Catalogue("the hit particle pools");
  if (!catalogue) return;
  // One size serves all the particle pools.
  const int size = PoolSize(catalogue->attackParticlePoolSizePath, "attackParticlePoolSizePath");
  if (size < 0) return;
  int position = 0;
  for (const auto& particle : PooledParticleTemplates(*catalogue)) {
    // Raised before the check so that unset entries count too. If only the second is unset, the
    // log names number 2 and pools are still made for 1, 3 and 4.
    ++position;
    if (!particle) {
      Engine::Log::Error("AssetReferences has no hit particle template number " + std::to_string(position));
      continue;
    }
    // Keyed by the particle component, not its object: that is what weapons hold and look up.
    objectPool.CreatePool(*particle->gameObject(), size, particle->GetInstanceID());
  }
}

void GameFactory::CreatePooledPickups(Services::ObjectPool::IObjectPool& objectPool) {
  AssetReferences* catalogue = Catalogue("the pickup pools");
  if (!catalogue) return;
  const int size = PoolSize(catalogue->pickupPoolSizePath, "pickupPoolSizePath");
  // Leaves before the spawners are touched, so without a size they are not given the pool either.
  if (size < 0) return;

  // A copy, because the fallback below may replace it and the catalogue must keep its own value.
  std::string folder = catalogue->pickupSpawnersFolder;
  if (folder.empty()) {
    Engine::Log::Warning("AssetReferences has no pickupSpawnersFolder; using " +
                         std::string(AssetPaths::PickupSpawnersFolder));
    folder = AssetPaths::PickupSpawnersFolder;
  }
  // The spawners loaded from the folder are given the address of the pool, not a pool of their
  // own, so they all draw on the same one.
  for (auto* spawner : _assets->LoadAllFolder<Gameplay::Gathering::PickupSpawner>(folder))
    spawner->SetPickupObjectPool(&objectPool);

  int position = 0;
  for (const auto& pickup : PooledPickupTemplates(*catalogue)) {
    ++position;
    if (!pickup) {
      Engine::Log::Error("AssetReferences has no pickup template number " + std::to_string(position));
      continue;
    }
    // Keyed by the id of the template object itself, unlike the particles, because these entries
    // refer to objects and not to components.
    objectPool.CreatePool(*pickup, size, pickup->GetInstanceID());
  }
}

// ---- events

Common::GameEvents::ListenerBasic* GameFactory::CreateListener(Engine::GameObject& targetObject,
                                                               Common::GameEvents::GameEvent& gameEvent) {
  // Does not look for an existing listener: a second call for the same object and event adds
  // another one.
  auto* listener = targetObject.AddComponent<Common::GameEvents::ListenerBasic>();
  // On an active object the listener enabled itself before it knew its event: switch it off and
  // on again so that it registers with the event. The response list starts empty.
  const bool wasEnabled = listener->enabled();
  listener->SetEnabled(false);
  // Set while the listener is off, so that switching it on again finds the event in place.
  listener->myEvent = &gameEvent;
  // Restores the earlier state instead of forcing it on, so a listener that began disabled stays
  // so.
  listener->SetEnabled(wasEnabled);
  return listener;
}

// ---- weapons

WeaponStaticData& GameFactory::GetWeaponData(WeaponId weaponId) {
  try {
    return _staticData->GetWeaponData(weaponId);
  } catch (const std::out_of_range& missing) {
    Engine::Log::Error(missing.what());
    // A bare throw passes on the original exception object, not a copy cut down to the caught
    // type.
    throw;
  }
}

Weapon* GameFactory::CreateWeapon(WeaponId weaponId, Engine::Transform* parent) {
  // An id without data therefore throws, while data without a template gives null from the
  // overload below.
  return CreateWeapon(GetWeaponData(weaponId), parent);
}

Weapon* GameFactory::CreateWeapon(const WeaponStaticData& weaponData, Engine::Transform* parent) {
  if (!weaponData.weaponPrefab) {
    Engine::Log::Error("Weapon data " + weaponData.name() + " has no weapon template");
    return nullptr;
  }
  auto* weapon = _assets->Instantiate<Weapon>(*weaponData.weaponPrefab->gameObject(), parent);
  if (!weapon) return nullptr;
  // From here on the values in the data overwrite those the template came with, so the data
  // decides the weapon's figures even when several entries share one template.
  weapon->weaponId = weaponData.weaponId;
  weapon->damageFormula = weaponData.damage;
  weapon->criticalChance = weaponData.criticalChance;
  weapon->damageParticle = weaponData.hitFx;
  weapon->isIgnoringArmor = weaponData.isIgnoringArmor;
  return weapon;
}

Weapon* GameFactory::CreateWeapon(const WeaponStaticData& weaponData, std::function<float()> customFormulaValue,
                                  Engine::Transform* parent) {
  // The overload above does the copying and fills in the usual values, the damage formula among
  // them; the custom formula is added on top.
  Weapon* weapon = CreateWeapon(weaponData, parent);
  if (!weapon) return nullptr;
  // Flag and function are set together, so the flag is not raised on a weapon whose function has
  // not been assigned.
  weapon->customFormula = true;
  weapon->CustomFormulaValue = std::move(customFormulaValue);
  return weapon;
}

void GameFactory::ConstructEnemy(Engine::GameObject& instance) {
  using namespace Gameplay::WeaponSystems;
  // Slots come first, so that they all hold the factory by the time any equipment is initialized.
  // Inactive children are included, which matters because both callers activate the enemy only
  // afterwards.
  for (auto* slot : instance.GetComponentsInChildren<WeaponSlot>(true)) slot->Construct(this);
  for (auto* equipment : instance.GetComponentsInChildren<EquipmentEnemy>(true)) equipment->Initialize();
  // Takes the first gatherer found, and the next line the first aggressor, whereas every
  // EquipmentEnemy is initialized above. Each of the three kinds may be absent.
  if (auto* gatherer = instance.GetComponentInChildren<EquipmentNPCGatherer>(true)) gatherer->Initialize();
  if (auto* aggressor = instance.GetComponentInChildren<EquipmentNPCAggressor>(true)) aggressor->Initialize();
}

// Finishes an enemy that has already been copied. The camera parameter is left unnamed because
// nothing here uses it.
void GameFactory::ConfigureEnemy(Engine::GameObject& instance, Engine::Camera* /*mainCamera*/,
                                 const std::vector<Gameplay::Enemies::AI::Waypoint*>& waypoints) {
  ConstructEnemy(instance);
  // Looks on the root object only, unlike the equipment search, so patrolling on a child object is
  // not given waypoints.
  if (auto* patrolling = instance.GetComponent<Gameplay::Enemies::NPC::Patrolling>()) {
    if (waypoints.empty())
      Engine::Log::Error("Enemy '" + instance.name() + "' patrols but was given no waypoints; it stands where it is");
    // Runs for an empty list too: the error above is only a report and does not stop the set-up.
    patrolling->SetWaypoints(waypoints);
  }
  BuildSkin(instance);
  // Comes last so that the enemy goes active with its slots, equipment, waypoints and skin already
  // handled.
  instance.SetActive(true);
}

Gameplay::Enemies::EnemySpawner* GameFactory::CreateEnemySpawner(const Gameplay::StaticData::EnemySpawnerData& record,
                                                                 IGameFactory& factory, Engine::Camera* mainCamera,
                                                                 Engine::Transform* parent) {
  AssetReferences* catalogue = Catalogue("the enemy spawners");
  if (!catalogue) return nullptr;
  if (!catalogue->enemySpawner) {
    Missing("enemySpawner");
    return nullptr;
  }
  // The catalogue holds a plain object template here, so nothing guarantees the component in
  // advance; the check below catches a template without it.
  auto* spawner = _assets->Instantiate<Gameplay::Enemies::EnemySpawner>(*catalogue->enemySpawner, parent);
  if (!spawner) {
    Engine::Log::Error("AssetReferences.enemySpawner has no EnemySpawner on its root");
    return nullptr;
  }
  // Receives the factory passed in, not this one, so enemies can be made through a different
  // implementation of the interface.
  spawner->Construct(&factory, mainCamera);
  // Set after parenting, so the record's pose replaces the one the copy got from its template.
  spawner->transform()->SetPosition(record.position);
  spawner->transform()->SetRotation(record.rotation);
  spawner->waypoints = record.waypoints;
  spawner->colorId = record.colorId;
  spawner->staticData = record.data;
  return spawner;
}

Engine::GameObject* GameFactory::CreateEnemy(Engine::GameObject& enemy, glm::vec3 spawnPosition,
                                             glm::quat spawnRotation, Engine::Transform* parent,
                                             Engine::Camera* /*mainCamera*/) {
  // The copy comes first, and a null from it ends the call before any wiring.
  Engine::GameObject* copy = SpawnEnemy(enemy, spawnPosition, spawnRotation, parent);
  if (!copy) return nullptr;
  ConstructEnemy(*copy);
  // Activated after the equipment is ready, as in ConfigureEnemy; this path hands over no
  // waypoints and makes no BuildSkin call of its own.
  copy->SetActive(true);
  return copy;
}

}  // namespace Infrastructure::Factory
