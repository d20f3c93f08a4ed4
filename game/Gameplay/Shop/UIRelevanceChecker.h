#pragma once
// Keeps a counter's canvas switch off while none of its relevant objects (its buttons) is active,
// and lets it work again once one is. Each watched object gets a UIRelevantObject that reports
// its enabling and disabling.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Gameplay/Shop/UIRelevantObject.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Shop {

class CanvasController;

class UIRelevanceChecker final : public Engine::Behaviour {
public:
  Engine::Ref<CanvasController> canvasEnablerDisabler;
  std::vector<Engine::Ref<Engine::GameObject>> relevantInterfaceObjects;

  void IncreaseRelevantCount();
  void DecreaseRelevantCount();
  void EvaluateRelevance();
  [[nodiscard]] int RelevantCount() const noexcept { return _relevantObjectCount; }

  static void Reflect(Engine::TypeBuilder<UIRelevanceChecker>& t);

protected:
  void Start() override;
  void OnDestroy() override { _subscriptions.clear(); }

private:
  int _relevantObjectCount = 0;
  bool _canvasDisabledDueToIrrelevance = false;
  std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Gameplay::Shop
