/*
 * Writes one flag into the live world-trigger record and then has that record saved; Set is
 * exposed through reflection so that content can call it.
 */
#include "game/Gameplay/Levels/WorldFlagSetter.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Levels/WorldProgress.h"

namespace Gameplay::Levels {

void WorldFlagSetter::Set() {
  IWorldProgress& progress = WorldProgress::Get();
  // An unknown name changes nothing in the record, so the method reports it and returns without
  // saving.
  if (!WorldProgress::SetFlag(progress.WorldTriggers(), flagName, value)) {
    Engine::Log::Error("WorldFlagSetter on " + gameObject()->name() + ": no world flag is named '" + flagName + "'");
    return;
  }
  Engine::Log::Info("WorldTriggers." + flagName + " = " + (value ? "True" : "False"));
  // SetFlag only changes the record in memory, so the save has to follow it.
  progress.SaveWorldTriggers();
}

void WorldFlagSetter::Reflect(Engine::TypeBuilder<WorldFlagSetter>& t) {
  t.Base<Engine::Behaviour>()
      .Field("flagName", &WorldFlagSetter::flagName)
      .Field("value", &WorldFlagSetter::value)
      .Method("Set", &WorldFlagSetter::Set);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::WorldFlagSetter, "WorldFlagSetter")
