/*
 * Gives access to an upgrade track's level held in a float variable, and keeps the list of loaded
 * world levels. SetLoaded has to run before Find can return anything, since both work on the one
 * list behind LoadedLevels.
 */
#include "game/Gameplay/Shop/WorldLevel.h"

#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"

namespace Gameplay::Shop {
namespace {

std::vector<Engine::Ref<WorldLevel>>& LoadedLevels() {
  // Built on first use, so it does not depend on the initialization order of statics in other
  // source files.
  static std::vector<Engine::Ref<WorldLevel>> levels;
  return levels;
}

}  // namespace

float WorldLevel::Value() const {
  if (auto* variable = level.Get()) return variable->value;
  Engine::Log::Error("World level '" + name() + "' has no level variable; reading 0.");
  return 0.0f;
}

void WorldLevel::SetValue(float value) {
  if (auto* variable = level.Get()) {
    variable->value = value;
    return;
  }
  Engine::Log::Error("World level '" + name() + "' has no level variable; the level is not mirrored.");
}

void WorldLevel::SetLoaded(const std::vector<WorldLevel*>& worldLevels) {
  auto& loaded = LoadedLevels();
  // The new set replaces the old one; nothing carries over from an earlier call.
  loaded.clear();
  for (WorldLevel* worldLevel : worldLevels) loaded.emplace_back(worldLevel);
}

const std::vector<Engine::Ref<WorldLevel>>& WorldLevel::Loaded() {
  return LoadedLevels();
}

WorldLevel* WorldLevel::Find(Common::ConstantsAndEnums::LevelType type) {
  // Empty references are skipped. If two entries share a type, the earlier one in the list wins.
  for (const auto& worldLevel : LoadedLevels())
    if (worldLevel && worldLevel->type == type) return worldLevel.Get();
  return nullptr;
}

void WorldLevel::Reflect(Engine::TypeBuilder<WorldLevel>& t) {
  t.Base<Engine::DataAsset>().Field("level", &WorldLevel::level).Field("type", &WorldLevel::type);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::WorldLevel, "WorldLevel")
