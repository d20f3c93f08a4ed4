/*
 * Picks between a given catalogue and the global one, and reports in one wording whatever is
 * absent. Errors are logged and passed on as null.
 */
#include "game/Infrastructure/Factory/CatalogueAccess.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "game/Infrastructure/AssetManagement/IAssetProvider.h"
#include "game/Infrastructure/Factory/AssetReferences.h"

namespace Infrastructure::Factory {

CatalogueAccess::CatalogueAccess(std::string owner, AssetReferences* own)
    : _owner(std::move(owner)), _own(own != nullptr), _catalogue(own) {}

AssetReferences* CatalogueAccess::Get(const char* what) const {
  // Decided by what the constructor was given, not by whether it still exists: a given catalogue
  // whose handle has emptied yields null, not the global one.
  AssetReferences* catalogue = _own ? _catalogue.Get() : AssetReferences::Instance();
  if (!catalogue) Engine::Log::Error(_owner + ": no asset catalogue to create " + what + " from");
  return catalogue;
}

void CatalogueAccess::Missing(const char* field) {
  Engine::Log::Error(std::string("AssetReferences has no ") + field);
}

Engine::GameObject* CatalogueAccess::CopyUnder(AssetManagement::IAssetProvider& assets,
                                               const Engine::Ref<Engine::GameObject>& prefab, const char* field,
                                               Engine::Transform* parent) {
  // Checked first because the dereference below needs a set handle.
  if (!prefab) {
    Missing(field);
    return nullptr;
  }
  return assets.Instantiate(*prefab, parent);
}

}  // namespace Infrastructure::Factory
