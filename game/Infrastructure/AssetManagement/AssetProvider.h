#pragma once
// Loads through the current asset database and copies with the engine's Instantiate. No state.
#include "game/Infrastructure/AssetManagement/IAssetProvider.h"

namespace Infrastructure::AssetManagement {

class AssetProvider final : public IAssetProvider {
public:
  [[nodiscard]] Engine::GameObject* LoadTemplate(std::string_view path) override;
  [[nodiscard]] Engine::GameObject* Copy(const Engine::GameObject& prefab,
                                         const Engine::InstantiateParams& params) override;
  [[nodiscard]] Engine::Object* LoadAsset(std::string_view path) override;
  [[nodiscard]] std::vector<Engine::Object*> LoadAssetsInFolder(std::string_view directoryPath) override;
};

}  // namespace Infrastructure::AssetManagement
