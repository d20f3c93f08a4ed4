// The null level population: what later steps replace in the game factory.
#include "game/Infrastructure/Factory/IGameFactory.h"

#include <stdexcept>

#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "game/Gameplay/Enemies/TRex/LoadTRexSkin.h"
#include "game/Gameplay/Enemies/TRex/TRexBoneReferences.h"
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"
#include "game/Gameplay/Levels/Generation/NullLevelGenerator.h"
#include "game/Gameplay/Levels/Level.h"

namespace Infrastructure::Factory {

// Both arguments are ignored and each call makes a new generator. The result is an object rather
// than null, so a holder can call it without testing first.
std::shared_ptr<Gameplay::Levels::Generation::ILevelGenerator> IGameFactory::CreateLevelGenerator(
    IGameFactory&, PlayerProgress::ILoadSaveSerice&) {
  return std::make_shared<Gameplay::Levels::Generation::NullLevelGenerator>();
}

Gameplay::Levels::Generation::LevelGeneratorData* IGameFactory::CreateLevelGeneratorData(
    const Gameplay::Levels::Level& level) {
  using Common::ConstantsAndEnums::LevelName;
  // Both comparisons must be true to throw. BattleZone differs from both names and throws, while
  // Forest fails the first comparison and goes on to the null result. Callers can thus tell an
  // unsupported level from a supported one without data.
  if (level.levelName != LevelName::Forest && level.levelName != LevelName::Mountains)
    throw std::invalid_argument("Non available level name for generation. Got: " +
                                Engine::EnumToString(level.levelName));
  Engine::Log::Debug("Generator data: this factory has none for " + Engine::EnumToString(level.levelName));
  return nullptr;
}

Engine::NavMeshSurface* IGameFactory::CreateNavMeshSurface(Engine::Transform*) {
  Engine::Log::Debug("This factory builds no navigation surfaces");
  return nullptr;
}

Engine::GameObject* IGameFactory::CreateWaypoint(const std::string&, glm::vec3, Engine::Transform*) {
  Engine::Log::Debug("This factory builds no waypoints");
  return nullptr;
}

// The template is changed for the duration of the copy, which is why it is taken by non-const
// reference.
Engine::GameObject* IGameFactory::SpawnEnemy(Engine::GameObject& enemy, glm::vec3 spawnPosition,
                                             glm::quat spawnRotation, Engine::Transform* parent) {
  // Remembering the state matters for templates that were already off: switching them on
  // unconditionally afterwards would activate them.
  const bool wasActive = enemy.activeSelf();
  enemy.SetActive(false);
  // CreateObject is virtual, so the concrete factory decides how the copy is made. A null copy is
  // passed on to the caller, after the template's state has been put back.
  Engine::GameObject* copy = CreateObject(enemy, spawnPosition, spawnRotation, parent);
  enemy.SetActive(wasActive);
  return copy;
}

void IGameFactory::ConfigureEnemy(Engine::GameObject& instance, Engine::Camera*,
                                  const std::vector<Gameplay::Enemies::AI::Waypoint*>&) {
  // The skin has to come before activation, because listeners created at activation look up
  // references that BuildSkin fills.
  BuildSkin(instance);
  instance.SetActive(true);
}

// Each component is optional and looked up on the instance itself, so for a creature with none of
// them the call has no effect.
void IGameFactory::BuildSkin(Engine::GameObject& instance) {
  using namespace Gameplay::Enemies::TRex;
  // The body must exist before the two Initialize calls, which search in it. The result is dropped
  // on purpose, and the reference lookups run either way.
  if (auto* skin = instance.GetComponent<LoadTRexSkin>()) (void)skin->CreateSkinByLevel();
  if (auto* events = instance.GetComponent<TRexEventReferences>()) events->Initialize();
  if (auto* bones = instance.GetComponent<TRexBoneReferences>()) bones->Initialize();
}

// Null is the regular answer of this default, so callers must be ready for a level without
// spawners.
Gameplay::Enemies::EnemySpawner* IGameFactory::CreateEnemySpawner(const Gameplay::StaticData::EnemySpawnerData&,
                                                                  IGameFactory&, Engine::Camera*, Engine::Transform*) {
  Engine::Log::Debug("This factory builds no enemy spawners");
  return nullptr;
}

Engine::GameObject* IGameFactory::CreateNPC(Gameplay::Levels::Generation::ILevelGenerator&, Engine::Transform*,
                                            Engine::Camera*, bool) {
  Engine::Log::Debug("Villagers are not built yet: no villager is created");
  return nullptr;
}

Engine::GameObject* IGameFactory::CreateCorpse(Gameplay::Levels::Generation::ILevelGenerator&, Engine::Transform*) {
  Engine::Log::Debug("Corpse lootboxes are not built yet: no lootbox is created");
  return nullptr;
}

}  // namespace Infrastructure::Factory
