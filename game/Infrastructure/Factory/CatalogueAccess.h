#pragma once
// Which catalogue a factory builds from (the one it was given, or else the global one), and
// copies of catalogue templates that name the entry when it is not set.
#include <string>

#include "engine/Core/Object.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Infrastructure::AssetManagement {
class IAssetProvider;
}

namespace Infrastructure::Factory {

class AssetReferences;

class CatalogueAccess {
public:
  // `owner` prefixes the error when there is no catalogue ("GameFactory").
  CatalogueAccess(std::string owner, AssetReferences* own);

  // The catalogue in use; null with an error naming `what` was wanted.
  [[nodiscard]] AssetReferences* Get(const char* what) const;

  // "AssetReferences has no <field>".
  static void Missing(const char* field);
  // `prefab` copied under `parent`; null (Missing) when it is not set.
  static Engine::GameObject* CopyUnder(AssetManagement::IAssetProvider& assets,
                                       const Engine::Ref<Engine::GameObject>& prefab, const char* field,
                                       Engine::Transform* parent);

private:
  std::string _owner;
  bool _own = false;
  Engine::Ref<AssetReferences> _catalogue;
};

}  // namespace Infrastructure::Factory
