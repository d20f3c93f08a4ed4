/*
 * Reads a spawn kind's cooldown and level-entry count from the number variables its asset refers
 * to, and describes the asset's fields to the reflection system.
 */
#include "game/Gameplay/StaticData/CountdownObjectSpawnerData.h"

#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/DataStructures/NumberVariables/IntVariable.h"

namespace Gameplay::StaticData {

// Reads the variable at each call and keeps no copy, so a changed value shows at the next call. A
// returned 0 may be a configured zero or a missing variable; only the logged error tells them
// apart.
float CountdownObjectSpawnerData::CooldownSeconds() const {
  if (!cooldown) {
    Engine::Log::Error("Spawn data " + name() + " has no cooldown variable");
    return 0.0f;
  }
  return cooldown->value;
}

int CountdownObjectSpawnerData::LevelEnterRepeats() const {
  // Checked before the dereference below, so an asset without the counter still yields a number.
  if (!levelEnterRepeats) {
    Engine::Log::Error("Spawn data " + name() + " has no level-enter counter variable");
    return 0;
  }
  return levelEnterRepeats->value;
}

void CountdownObjectSpawnerData::Reflect(Engine::TypeBuilder<CountdownObjectSpawnerData>& t) {
  t.Base<Engine::DataAsset>()
      .Field("objectVariants", &CountdownObjectSpawnerData::objectVariants)
      .Field("cooldown", &CountdownObjectSpawnerData::cooldown)
      .Field("levelEnterRepeats", &CountdownObjectSpawnerData::levelEnterRepeats)
      .Field("cooldownEnded", &CountdownObjectSpawnerData::cooldownEnded)
      .Field("countdownEnded", &CountdownObjectSpawnerData::countdownEnded);
}

}  // namespace Gameplay::StaticData

ENGINE_REGISTER_TYPE(Gameplay::StaticData::CountdownObjectSpawnerData, "CountdownObjectSpawnerData")
