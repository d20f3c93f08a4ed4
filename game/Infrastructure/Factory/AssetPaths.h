/*
 * Holds string constants only; nothing here loads or tests them. Each is a path from the content
 * root with forward slashes and no file extension; the content checks add ".json" when they name a
 * file. Being inline, each constant is one object shared by the sources that include this header,
 * and its text lasts as long as the program. A path that no longer matches the content tree still
 * compiles, so moving or renaming an asset needs a matching edit here.
 */
#pragma once
// Where each template and data asset of the catalogue lies in the content tree, named after its
// catalogue entry. The game reaches templates through the AssetReferences catalogue, not through
// these strings; only the three resource folders are read at run time (their values live on the
// catalogue, these are the defaults). Kept for designers, content checks and tools.
#include <string_view>

namespace Infrastructure::Factory::AssetPaths {

// ---- player, HUD, cameras
inline constexpr std::string_view PlayerPath = "Prefabs/Player/Player";
inline constexpr std::string_view StickmanPlayerPath = "Prefabs/Player/StickmanPlayer";
inline constexpr std::string_view HudJoystickPath = "Prefabs/UI/HUD/JoystickHUD";
inline constexpr std::string_view MainCameraPath = "Prefabs/Camera/MainCamera";
// The three virtual camera entries leave out the "Level" that ends the file names.
inline constexpr std::string_view VirtualCamerasHubPath = "Prefabs/Camera/VirtualCamerasHubLevel";
inline constexpr std::string_view VirtualCamerasTRexIslandPath = "Prefabs/Camera/VirtualCamerasTRexIslandLevel";
inline constexpr std::string_view VirtualCamerasFightingPath = "Prefabs/Camera/VirtualCamerasFightingLevel";

// ---- world
inline constexpr std::string_view TravellingMerchantPath = "Prefabs/Shop/TravellingMerchant";
// The groups here do not follow the folders: this entry and the spawner and arena ones below lie
// under Enemies in the content tree.
inline constexpr std::string_view WaypointPath = "Prefabs/Enemies/Waypoint";
inline constexpr std::string_view EnemySpawnerPath = "Prefabs/Enemies/EnemySpawner";
inline constexpr std::string_view ArenaManagerPath = "Prefabs/Enemies/ArenaManager";
inline constexpr std::string_view ArenaSetupPath = "Prefabs/Enemies/ArenaSetup";
// The T-Rex has a folder of its own, hence the name twice, with a hyphen that the constant cannot
// have.
inline constexpr std::string_view TRexPath = "Prefabs/Enemies/T-Rex/T-Rex";

// ---- spawn data of the world timers
inline constexpr std::string_view NPCSpawnData = "Data/Variables/NPC/NPCSpawnerData";
// These entries say SpawnData where the files say SpawnerData, so a search for one spelling misses
// the other.
inline constexpr std::string_view StickmanNPCSpawnData = "Data/Variables/NPC/StickmanNPCSpawnerData";
// Lies under Gathering/Lootboxes, although the merchant's template is in Prefabs/Shop.
inline constexpr std::string_view MerchantSpawnData = "Data/Variables/Gathering/Lootboxes/MerchantSpawnerData";
// This one is in the Lootboxes folder, while the corpse lootbox cooldown and counter further down
// are in its neighbour CorpseLootboxes.
inline constexpr std::string_view CorpseLootboxData = "Data/Variables/Gathering/Lootboxes/CorpseLootboxSpawnerData";

// ---- corpse lootboxes
inline constexpr std::string_view CorpseLootboxGeneratorPath =
    "Prefabs/Gathering/ResourceSources/Lootboxes/CorpseLootboxGenerator";
inline constexpr std::string_view LootboxVariantsPath = "Prefabs/Gathering/ResourceSources/Lootboxes/LootboxVariants";
inline constexpr std::string_view CorpseLootboxSpawnCooldownPath =
    "Data/Variables/Gathering/CorpseLootboxes/CorpseLootboxSpawnCooldown";
inline constexpr std::string_view CorpseLootboxLevelEnterCounterPath =
    "Data/Variables/Gathering/CorpseLootboxes/CorpseLootboxLevelEnterCounter";

// ---- resource folders (loaded whole at run time)
inline constexpr std::string_view PickupSpawnersFolder = "Data/Variables/Gathering/Pickups/PickupSpawner";
// Names a folder, with no closing slash. A folder load takes in the folders below it too, so data
// placed deeper is also picked up.
inline constexpr std::string_view Enemies = "Data/StaticData/Enemies";
// The weapon content check reads the folder from the catalogue's `weapons` and falls back to
// WeaponStaticData::Folder; it does not name this constant.
inline constexpr std::string_view Weapons = "Data/StaticData/Weapons";

// ---- pickups
inline constexpr std::string_view PickupWoodPath = "Prefabs/Gathering/Pickups/PickupWood";
// Where the catalogue pools such a template as a pickup, the content check reports it if it
// carries no Pickup component.
inline constexpr std::string_view PickupWoodMountainPath = "Prefabs/Gathering/Pickups/PickupWoodMountain";
inline constexpr std::string_view PickupRockPath = "Prefabs/Gathering/Pickups/PickupRock";
inline constexpr std::string_view PickupBonePath = "Prefabs/Gathering/Pickups/PickupBone";
inline constexpr std::string_view PickupSkullPath = "Prefabs/Gathering/Pickups/PickupSkull";
inline constexpr std::string_view PickupGemPath = "Prefabs/Gathering/Pickups/PickupGem";
inline constexpr std::string_view PickupDinoEggPath = "Prefabs/Gathering/Pickups/PickupDinoEgg";
// The tutorial egg has a pickup template of its own, while the visuals below hold a single egg
// icon.
inline constexpr std::string_view PickupDinoEggTutorialPath = "Prefabs/Gathering/Pickups/PickupDinoEggTutorial";
inline constexpr std::string_view PickupWeaponPath = "Prefabs/Gathering/Pickups/PickupWeapon";
inline constexpr std::string_view PickupHealingPath = "Prefabs/Gathering/Pickups/PickupHealing";
inline constexpr std::string_view PickupHealthUpPath = "Prefabs/Gathering/Pickups/PickupHealthUp";

// ---- pickup visuals
inline constexpr std::string_view PickupVisualWoodPath = "Prefabs/Gathering/Pickups/PickupWoodIcon";
// The file is told apart by the suffix _2 and not by the word Mountain, as the pickup template is.
inline constexpr std::string_view PickupVisualWoodMountainPath = "Prefabs/Gathering/Pickups/PickupWoodIcon_2";
inline constexpr std::string_view PickupVisualRockPath = "Prefabs/Gathering/Pickups/PickupRockIcon";
inline constexpr std::string_view PickupVisualBonePath = "Prefabs/Gathering/Pickups/PickupBoneIcon";
inline constexpr std::string_view PickupVisualSkullPath = "Prefabs/Gathering/Pickups/PickupSkullIcon";
inline constexpr std::string_view PickupVisualGemPath = "Prefabs/Gathering/Pickups/PickupGemIcon";
inline constexpr std::string_view PickupVisualDinoEggPath = "Prefabs/Gathering/Pickups/PickupDinoEggIcon";
// The 15, 25 and 50 in these entries are part of the file names; no amount is read from them here.
inline constexpr std::string_view PickupVisualHeart15Path = "Prefabs/Gathering/Pickups/PickupHeartIcon15";
inline constexpr std::string_view PickupVisualHeart25Path = "Prefabs/Gathering/Pickups/PickupHeartIcon25";
inline constexpr std::string_view PickupVisualHeart50Path = "Prefabs/Gathering/Pickups/PickupHeartIcon50";
// The file name ends in 2, though the constant has no number.
inline constexpr std::string_view PickupVisualHeartPath = "Prefabs/Gathering/Pickups/PickupHeartIcon2";

// ---- screen-space UI
inline constexpr std::string_view ResourceCanvasPath = "Prefabs/UI/ScreenSpaceUI/ResourceCanvas";
inline constexpr std::string_view DeathCanvasPath = "Prefabs/UI/ScreenSpaceUI/DeathCanvas";
inline constexpr std::string_view VibroCanvasPath = "Prefabs/UI/ScreenSpaceUI/VibroCanvas";
inline constexpr std::string_view AutoGatheringCanvasPath = "Prefabs/UI/ScreenSpaceUI/AutoGatheringCanvas";
inline constexpr std::string_view ForestClearCanvasPath = "Prefabs/UI/ScreenSpaceUI/ForestClearCanvas";
inline constexpr std::string_view BattleZoneClearCanvasPath = "Prefabs/UI/ScreenSpaceUI/BattleZoneClearCanvas";
// The two timer entries lie one folder deeper, in Timers, and this one's file is called
// ScreenSpaceTimers.
inline constexpr std::string_view UITimersPath = "Prefabs/UI/ScreenSpaceUI/Timers/ScreenSpaceTimers";
inline constexpr std::string_view TimerCircleUIPath = "Prefabs/UI/ScreenSpaceUI/Timers/TimerCircle";
inline constexpr std::string_view RampageIconPath = "Prefabs/UI/ScreenSpaceUI/Icons/RampageIcon";
inline constexpr std::string_view MjolnirIconPath = "Prefabs/UI/ScreenSpaceUI/Icons/MjolnirIcon";
// The file name begins with Potion, which the constant leaves out.
inline constexpr std::string_view RegenerationIconPath = "Prefabs/UI/ScreenSpaceUI/Icons/PotionRegenerationIcon";

// ---- events
inline constexpr std::string_view OnEnableUsualCameraEventPath = "Data/Events/OnEnableUsualCamera";
// Event entries are the file name with EventPath added: OnEnableCloseCamera gives
// OnEnableCloseCameraEventPath.
inline constexpr std::string_view OnEnableCloseCameraEventPath = "Data/Events/OnEnableCloseCamera";
inline constexpr std::string_view OnEnableTutorialCameraEventPath = "Data/Events/OnEnableTutorialCamera";
inline constexpr std::string_view OnEnablePeekCameraEventPath = "Data/Events/OnEnablePeekCamera";
inline constexpr std::string_view OnEnableDeathCameraEventPath = "Data/Events/OnEnableDeathCamera";
inline constexpr std::string_view OnLevelLoadedEventPath = "Data/Events/OnLevelLoaded";
// Departs from that pattern: the file keeps its leading On and the constant drops it.
inline constexpr std::string_view DisableJoystickEventPath = "Data/Events/OnDisableJoystick";

// ---- pooled hit particles
inline constexpr std::string_view LightningParticlePath = "Prefabs/Particles/PlayerWeaponLightningExplosion";
// The words are turned round between the two: UsualPlayerAttack here, PlayerWeaponDamageUsual in
// the content tree.
inline constexpr std::string_view UsualPlayerAttackParticlePath = "Prefabs/Particles/PlayerWeaponDamageUsual";
inline constexpr std::string_view RexBiteParticlePath = "Prefabs/Particles/TRexBiteDamage";
// The entry is named after the attack and the file after the player it hurts.
inline constexpr std::string_view DinoAttackParticlePath = "Prefabs/Particles/PlayerDamaged";

// ---- pool sizes
inline constexpr std::string_view AttackParticlePoolSizePath = "Data/Variables/Levels/AttackParticlesPoolSize";
// Points to an asset and is not itself a number: the size is kept in the content tree. The file
// name has Pickups in the plural.
inline constexpr std::string_view PickupPoolSizePath = "Data/Variables/Levels/PickupsPoolSize";

}  // namespace Infrastructure::Factory::AssetPaths
