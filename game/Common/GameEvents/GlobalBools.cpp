/*
 * Finds the switch asset through the current asset database and keeps a handle to it between
 * calls; its variable list is exposed to content through reflection.
 */
#include "game/Common/GameEvents/GlobalBools.h"

#include "engine/Content/AssetDatabase.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/BoolVariable.h"

namespace Common::GameEvents {

GlobalBools* GlobalBools::Instance() {
  // The handle empties when its database goes, so a later database loads its own.
  static Engine::Ref<GlobalBools> cached;
  // Used only to compare addresses, never dereferenced; it makes a change of database fetch the
  // asset again even while the old handle still resolves.
  static Engine::AssetDatabase* cachedFrom = nullptr;
  Engine::AssetDatabase* database = Engine::AssetDatabase::Current();
  if (!database) return nullptr;
  if (!cached || cachedFrom != database) {
    cached = Engine::Ref<GlobalBools>(database->GlobalConfig<GlobalBools>());
    cachedFrom = database;
  }
  return cached.Get();
}

void GlobalBools::Reflect(Engine::TypeBuilder<GlobalBools>& t) {
  t.Base<Engine::DataAsset>().Field("variables", &GlobalBools::variables);
}

}  // namespace Common::GameEvents

ENGINE_REGISTER_TYPE(Common::GameEvents::GlobalBools, "GlobalBools")
