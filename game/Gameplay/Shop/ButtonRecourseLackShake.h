#pragma once
// Answers a refused press of a shop button the player cannot pay for: a moment later, if the item
// is still out of reach, the error shake runs again and (when configured) the guidance is pointed
// to where the resources come from, with the item watched until it becomes affordable.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace GameUI {
class MyButton;
}
namespace Common::GameEvents {
class GameEvent;
}

namespace Gameplay::Shop {

class ShopButtonUI;

class ButtonRecourseLackShake final : public Engine::Behaviour {
public:
  static constexpr float Delay = 0.1f;

  Engine::Ref<GameUI::MyButton> myButtonScript;
  Engine::Ref<ShopButtonUI> shopButtonScript;
  bool pointToForestIfNotEnough = true;
  Engine::Ref<Common::GameEvents::GameEvent> onNotEnoughResources, onEnoughResources;

  void TryRestartShake();

  static void Reflect(Engine::TypeBuilder<ButtonRecourseLackShake>& t);

protected:
  void Awake() override;
  void OnDestroy() override { _refused.Reset(); }

private:
  void AfterDelay();
  Engine::Subscription _refused;
};

}  // namespace Gameplay::Shop
