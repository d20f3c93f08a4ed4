/*
 * Keeps a saved count of visits per level name and runs the steps of a level's start. The count
 * lives in the prefs store and not in the object, so each new copy of a level with the same
 * levelName carries it on. Start depends on its order: the count goes up after levelStart has been
 * raised, and resources are updated last.
 */
#include "game/Gameplay/Levels/Level.h"

#include <fmt/format.h>

#include "engine/Core/EnumNames.h"
#include "engine/Core/Find.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Store/Prefs.h"
#include "engine/Store/PrefsStore.h"
#include "game/Common/ConstantsAndEnums/Tags.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Gathering/Pickup.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"

namespace Gameplay::Levels {

// The key contains the enum member's name, so renaming a LevelName member loses the counters saved
// under the old one.
std::string Level::EnterCounterKey(Common::ConstantsAndEnums::LevelName name) {
  return fmt::format("{0}{1}", Engine::EnumToString(name), NumKey);
}

bool Level::IsFirstTime() const {
  return GetPreviousEnterCounter() == 0;
}

int Level::GetPreviousEnterCounter() const {
  // A level that was never entered has no saved value and reads as 0, which is what IsFirstTime
  // tests.
  return Engine::Prefs::Store().GetInt(EnterCounterKey(levelName), 0);
}

void Level::IncrementLevelEnterCounter() {
  // Reads and writes the store in one step: on the third visit it reads 2 and saves 3. Content can
  // call this by name too, and each such call counts as a visit on top of the one from Start.
  Engine::Prefs::Store().SetInt(EnterCounterKey(levelName), GetPreviousEnterCounter() + 1);
}

void Level::ClearRuntimeData() {
  for (auto& list : targetIDLists) {
    if (!list) continue;
    Engine::Log::Info("Clear list " + list->name());
    // Remove changes the list, so the loop runs over a snapshot of the ids instead of the list
    // itself.
    for (const auto& id : list->Snapshot()) list->Remove(id);
  }
}

void Level::Start() {
  // Responses to levelStart still see the old count: on a first visit IsFirstTime is true here and
  // false once the counter has gone up.
  levelStart.Invoke();
  DestroyPickups();
  IncrementLevelEnterCounter();
  ExecuteDelayedResourceModifications();
}

void Level::LevelLoaded() {
  OnLevelLoaded.Invoke(levelName);
  levelLoaded.Invoke();
  // No location report is sent: there is no analytics sink yet. It is sent from here once there is.
}

void Level::DestroyPickups() {
  for (auto* pickup : Engine::FindObjectsOfType<Gathering::Pickup>())
    if (pickup->gameObject()->CompareTag(Common::ConstantsAndEnums::Tags::Pickup)) pickup->HidePickup();
}

void Level::ExecuteDelayedResourceModifications() {
  // The multiplication comes first so that the responses to updateResources read the new amounts.
  Gathering::ResourcesManager::ExecuteDelayedResourceMultiply();
  updateResources.Invoke();
}

void Level::Reflect(Engine::TypeBuilder<Level>& t) {
  t.Base<Engine::Behaviour>()
      .Field("levelName", &Level::levelName)
      .Field("hideResources", &Level::hideResources)
      .Field("spawnTransforms", &Level::spawnTransforms)
      .Field("merchantSpawnTransform", &Level::merchantSpawnTransform)
      .Field("tRexSpawnTransforms", &Level::tRexSpawnTransforms)
      .Field("updateResources", &Level::updateResources)
      .Field("levelLoaded", &Level::levelLoaded)
      .Field("levelStart", &Level::levelStart)
      .Field("targetIDLists", &Level::targetIDLists)
      .Method("LevelLoaded", &Level::LevelLoaded)
      .Method("DestroyPickups", &Level::DestroyPickups)
      .Method("ExecuteDelayedResourceModifications", &Level::ExecuteDelayedResourceModifications)
      .Method("IncrementLevelEnterCounter", &Level::IncrementLevelEnterCounter);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::Level, "Level")
