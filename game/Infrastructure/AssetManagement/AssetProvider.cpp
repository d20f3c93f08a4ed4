/*
 * Turns content paths into loaded assets and templates into copies. Each load first asks for the
 * current database, so a call made while there is none logs an error and gives null or an empty
 * list. Loading a template goes through the plain asset load and then checks the kind of what came
 * back.
 */
#include "game/Infrastructure/AssetManagement/AssetProvider.h"

#include <string>

namespace Infrastructure::AssetManagement {

namespace {
Engine::AssetDatabase* Database(std::string_view path) {
  Engine::AssetDatabase* db = Engine::AssetDatabase::Current();
  if (!db) Engine::Log::Error("No asset database to load \"" + std::string(path) + "\" from");
  return db;
}
}  // namespace

Engine::Object* AssetProvider::LoadAsset(std::string_view path) {
  Engine::AssetDatabase* db = Database(path);
  if (!db) return nullptr;
  Engine::Object* asset = db->Load(path);
  // The database keeps the reason among its faults; the log names the path for whoever asked.
  if (!asset) Engine::Log::Error("Could not load asset \"" + std::string(path) + "\"");
  return asset;
}

Engine::GameObject* AssetProvider::LoadTemplate(std::string_view path) {
  Engine::Object* asset = LoadAsset(path);
  // LoadAsset has already logged this failure; the message below is for an asset that loaded but
  // is of another kind.
  if (!asset) return nullptr;
  auto* prefab = dynamic_cast<Engine::GameObject*>(asset);
  if (!prefab) Engine::Log::Error("Asset \"" + std::string(path) + "\" is not a template");
  return prefab;
}

Engine::GameObject* AssetProvider::Copy(const Engine::GameObject& prefab, const Engine::InstantiateParams& params) {
  return Engine::InstantiateObject(prefab, params);
}

std::vector<Engine::Object*> AssetProvider::LoadAssetsInFolder(std::string_view directoryPath) {
  Engine::AssetDatabase* db = Database(directoryPath);
  if (!db) return {};
  return db->LoadAllFolder<Engine::Object>(directoryPath);
}

}  // namespace Infrastructure::AssetManagement
