/*
 * Declares the UI factory that turns catalogue templates into canvases, windows and timers for a
 * level. Its public operations reach the catalogue through one private accessor and copy through
 * one private helper, both backed by CatalogueAccess, while the asset provider makes the copies.
 * Apart from those two collaborators it keeps no state: created objects are handed to the caller
 * and not remembered, so calling an operation twice makes two copies.
 */
#pragma once
// Copies the catalogue's screen-space templates for a level. The catalogue is the global
// AssetReferences unless one is given (tests, tools).
#include <memory>

#include "engine/Core/Object.h"
#include "game/Infrastructure/Factory/CatalogueAccess.h"
#include "game/Infrastructure/Factory/IGameFactoryUI.h"

namespace Engine {
class Image;
}
namespace Infrastructure::AssetManagement {
// A declaration is enough here, since the class only holds a shared pointer to the provider and
// passes it on by reference.
class IAssetProvider;
}

namespace Infrastructure::Factory {

class AssetReferences;

class GameFactoryUI final : public IGameFactoryUI {
public:
  // Marked explicit because the defaulted second parameter would otherwise let a bare provider
  // pointer convert into a factory.
  explicit GameFactoryUI(std::shared_ptr<AssetManagement::IAssetProvider> assets, AssetReferences* catalogue = nullptr);

  void CreateScreenSpaceUI(Engine::Transform* parent, const Gameplay::Levels::Level& level) override;
  Engine::GameObject* CreateTimerCanvas(Engine::Transform* parent) override;
  // Unlike the other operations this one returns a shared object wrapping the copy, not the copied
  // game object.
  std::shared_ptr<UITimer> CreateTimerScreenSpace(Engine::Transform* parent,
                                                  const Services::Timer::KeyType& type) override;
  Engine::GameObject* CreateObject(const Engine::GameObject& prefab, glm::vec3 spawnPosition, glm::quat spawnRotation,
                                   Engine::Transform* parent) override;
  Engine::GameObject* CreateLevelClearCanvas(const Gameplay::Levels::Level& currentLevel,
                                             GameUI::FadeScreen* levelFadeScreen, Engine::Transform* parent) override;
  Engine::GameObject* CreateLevelExitCanvas(const Gameplay::Levels::Level& currentLevel,
                                            GameUI::FadeScreen* levelFadeScreen, Engine::Transform* parent) override;
  Engine::GameObject* CreateLevelUpgradeCanvas(const Gameplay::Levels::Level& currentLevel,
                                               GameUI::FadeScreen* levelFadeScreen, Engine::Transform* parent) override;
  Engine::GameObject* CreateDeathCanvas(GameUI::FadeScreen* levelFadeScreen, Engine::Transform* parent) override;

  // The buff icon template of a timer type; null for types that have none.
  [[nodiscard]] Engine::Image* IconFor(const Services::Timer::KeyType& type) const;

private:
  [[nodiscard]] AssetReferences* Catalogue(const char* what) const { return _catalogue.Get(what); }
  // The field argument is the catalogue member's name as text; keep it in step with the handle
  // passed beside it, as nothing checks that they agree.
  Engine::GameObject* CopyUnder(const Engine::Ref<Engine::GameObject>& prefab, const char* field,
                                Engine::Transform* parent) {
    return CatalogueAccess::CopyUnder(*_assets, prefab, field, parent);
  }

  std::shared_ptr<AssetManagement::IAssetProvider> _assets;
  CatalogueAccess _catalogue;
};

}  // namespace Infrastructure::Factory
