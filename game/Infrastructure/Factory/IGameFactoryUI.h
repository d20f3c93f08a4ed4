#pragma once
// Builds the level's screen-space interface: resource and vibration canvases, the buff timers,
// and the windows shown when a level is cleared, left or lost.
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/Infrastructure/Services/IService.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace GameUI {
class FadeScreen;
}
namespace Gameplay::Levels {
class Level;
}
namespace Infrastructure::Services::Timer {
class KeyType;
}

namespace Infrastructure::Factory {

class UITimer;

class IGameFactoryUI : public virtual Services::IService {
public:
  // The resource canvas under `parent` unless the level hides resources, then the vibration
  // canvas in every case.
  virtual void CreateScreenSpaceUI(Engine::Transform* parent, const Gameplay::Levels::Level& level) = 0;
  // The screen-space canvas the buff timers sit in.
  virtual Engine::GameObject* CreateTimerCanvas(Engine::Transform* parent) = 0;
  // A circular timer under `parent`; the buffs Rampage, Mjolnir and Regeneration get their icon
  // under the timer's layout group, any other timer type none. Null when the template is missing.
  virtual std::shared_ptr<UITimer> CreateTimerScreenSpace(Engine::Transform* parent,
                                                          const Services::Timer::KeyType& type) = 0;
  virtual Engine::GameObject* CreateObject(const Engine::GameObject& prefab, glm::vec3 spawnPosition,
                                           glm::quat spawnRotation, Engine::Transform* parent) = 0;
  // The window for the level's name, when the catalogue has one for it; null otherwise.
  virtual Engine::GameObject* CreateLevelClearCanvas(const Gameplay::Levels::Level& currentLevel,
                                                     GameUI::FadeScreen* levelFadeScreen,
                                                     Engine::Transform* parent) = 0;
  virtual Engine::GameObject* CreateLevelExitCanvas(const Gameplay::Levels::Level& currentLevel,
                                                    GameUI::FadeScreen* levelFadeScreen, Engine::Transform* parent) = 0;
  // The upgrade button of BattleZone or Forest; null (with a warning) for any other level.
  virtual Engine::GameObject* CreateLevelUpgradeCanvas(const Gameplay::Levels::Level& currentLevel,
                                                       GameUI::FadeScreen* levelFadeScreen,
                                                       Engine::Transform* parent) = 0;
  virtual Engine::GameObject* CreateDeathCanvas(GameUI::FadeScreen* levelFadeScreen, Engine::Transform* parent) = 0;
};

}  // namespace Infrastructure::Factory
