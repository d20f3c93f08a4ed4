#pragma once
// The asset catalogue: a direct reference to every template and data asset the game creates at
// run time, so that nothing is looked up by path while playing. The one asset of its kind under
// GlobalConfigs, loaded on first use. Only the three folder strings are resolved at run time.
#include <map>
#include <string>

#include "engine/Content/DataAsset.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Camera;
class Image;
class NavMeshSurface;
class ParticleSystem;
}  // namespace Engine
namespace Common::DataStructures::NumberVariables {
class IntVariable;
}
namespace Common::GameEvents {
class GameEvent;
}
namespace Gameplay::Levels::Generation {
class LevelGeneratorData;
}
namespace Gameplay::Player {
class Player;
}
namespace Gameplay::StaticData {
class CountdownObjectSpawnerData;
}

namespace Infrastructure::Factory {

// A template per level; levels without an entry get nothing.
using LevelDictionary = std::map<Common::ConstantsAndEnums::LevelName, Engine::Ref<Engine::GameObject>>;

class AssetReferences final : public Engine::DataAsset {
public:
  using Template = Engine::Ref<Engine::GameObject>;
  using EventRef = Engine::Ref<Common::GameEvents::GameEvent>;
  using SpawnDataRef = Engine::Ref<Gameplay::StaticData::CountdownObjectSpawnerData>;
  using PoolSizeRef = Engine::Ref<Common::DataStructures::NumberVariables::IntVariable>;
  using ParticleRef = Engine::Ref<Engine::ParticleSystem>;

  // ---- level windows by level
  LevelDictionary exitCanvas;
  LevelDictionary clearCanvas;
  // ---- level upgrade buttons
  Template forestUpgradeButton;
  Template battleZoneUpgradeButton;
  // ---- screen-space UI
  Template resourceCanvasPath;
  Template vibroCanvasPath;
  Template autoGatheringCanvasPath;
  Template stealthCanvas;    // optional
  Template deathCanvasPath;  // the death canvas; a plain template (the death window has no component yet)
  Template uiTimers;
  Template timerCircleUIPath;
  // ---- buff timer icons
  Engine::Ref<Engine::Image> rampageIconPath;
  Engine::Ref<Engine::Image> mjolnirIconPath;
  Engine::Ref<Engine::Image> regenerationIconPath;
  // ---- pickups
  Template pickupWoodPath;
  Template pickupWoodMountainPath;
  Template pickupRockPath;
  Template pickupBonePath;
  Template pickupSkullPath;
  Template pickupGemPath;
  Template pickupDinoEggPath;
  Template pickupWeaponPath;
  Template pickupHealingPath;
  Template pickupHealthUpPath;
  // ---- pickup visuals
  Template pickupVisualWoodPath;
  Template pickupVisualWoodMountainPath;
  Template pickupVisualRockPath;
  Template pickupVisualBonePath;
  Template pickupVisualSkullPath;
  Template pickupVisualGemPath;
  Template pickupVisualDinoEggPath;
  Template pickupVisualHeart15Path;
  Template pickupVisualHeart25Path;
  Template pickupVisualHeart50Path;
  Template pickupVisualHeartPath;
  // ---- player and HUD
  Engine::Ref<Gameplay::Player::Player> playerPath;
  Engine::Ref<Gameplay::Player::Player> stickmanPlayerPath;
  Template hudJoystickPath;
  Engine::Ref<Engine::Camera> mainCameraPath;
  // ---- virtual camera sets
  Template virtualCamerasHubPath;
  Template virtualCamerasTRexIslandPath;
  Template virtualCamerasFightingPath;
  // ---- camera events (raised by the level loading)
  EventRef onEnableUsualCameraEventPath;
  EventRef onEnableCloseCameraEventPath;
  EventRef onEnableTutorialCameraEventPath;
  EventRef onEnablePeekCameraEventPath;
  EventRef onEnableDeathCameraEventPath;
  EventRef disableJoystickEventPath;  // kept for designers; the code does not read it
  // ---- spawn data of the world timers
  SpawnDataRef corpseLootboxData;
  SpawnDataRef npcSpawnData;
  SpawnDataRef stickmanNpcSpawnData;
  SpawnDataRef merchantSpawnData;
  // ---- other templates. The travelling merchant, enemy spawner and arena have no components yet,
  // so their entries are empty or plain templates; waypoints are real (Gameplay::Enemies::AI).
  // The merchant's entry is optional: left out, no merchant appears and nothing is wrong.
  Template travellingMerchantPath;
  Template enemySpawner;
  Template arenaManager;
  Template arenaSetup;
  Template waypointPath;
  Engine::Ref<Engine::NavMeshSurface> navMeshSurface;
  // ---- pool sizes
  PoolSizeRef attackParticlePoolSizePath;
  PoolSizeRef pickupPoolSizePath;
  // ---- pooled hit particles
  ParticleRef lightningParticlePath;
  ParticleRef usualPlayerAttackParticlePath;
  ParticleRef rexBiteParticlePath;
  ParticleRef dinoAttackParticlePath;
  // ---- generator data of the generated locations
  Engine::Ref<Gameplay::Levels::Generation::LevelGeneratorData> levelGenerationDataForest01;
  Engine::Ref<Gameplay::Levels::Generation::LevelGeneratorData> levelGenerationDataMountains01;
  // ---- resource folders, loaded whole
  std::string pickupSpawnersFolder;
  std::string enemies;
  std::string weapons;

  // The asset of the current database, loaded on first use and kept while that database lives;
  // null (with a content fault reported by the database) when there is none.
  [[nodiscard]] static AssetReferences* Instance();

  static void Reflect(Engine::TypeBuilder<AssetReferences>& t);
};

}  // namespace Infrastructure::Factory
