/*
 * Counts how many watched objects are enabled and switches a canvas controller's relevance when
 * the count reaches or leaves zero. Start attaches a reporter to each object, takes the initial
 * count and evaluates once; after that the reporters' events drive it.
 */
#include "game/Gameplay/Shop/UIRelevanceChecker.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Shop/CanvasController.h"

namespace Gameplay::Shop {

void UIRelevanceChecker::Start() {
  Engine::Ref<UIRelevanceChecker> self(this);
  for (const auto& watched : relevantInterfaceObjects) {
    Engine::GameObject* object = watched.Get();
    if (!object) continue;
    auto* relevant = object->AddComponent<UIRelevantObject>();
    // The subscriptions are kept in a member so that OnDestroy can drop them all.
    _subscriptions.push_back(relevant->OnEnabled.Subscribe([self] {
      if (self) self->IncreaseRelevantCount();
    }));
    _subscriptions.push_back(relevant->OnDisabled.Subscribe([self] {
      if (self) self->DecreaseRelevantCount();
    }));
    // An object already active was enabled before anyone listened.
    if (relevant->isActiveAndEnabled()) ++_relevantObjectCount;
  }
  EvaluateRelevance();
}

void UIRelevanceChecker::IncreaseRelevantCount() {
  ++_relevantObjectCount;
  EvaluateRelevance();
}

void UIRelevanceChecker::DecreaseRelevantCount() {
  // The count stops at zero: at -1, the next enabled object would bring it only to 0 and the
  // canvas would stay off.
  if (_relevantObjectCount > 0) --_relevantObjectCount;
  EvaluateRelevance();
}

void UIRelevanceChecker::EvaluateRelevance() {
  CanvasController* controller = canvasEnablerDisabler.Get();
  if (!controller) return;
  if (_relevantObjectCount <= 0) {
    controller->SetRelevance(false);
    controller->Disable();
    _canvasDisabledDueToIrrelevance = true;
  } else if (_canvasDisabledDueToIrrelevance) {
    controller->SetRelevance(true);
    _canvasDisabledDueToIrrelevance = false;
  }
}

void UIRelevanceChecker::Reflect(Engine::TypeBuilder<UIRelevanceChecker>& t) {
  t.Base<Engine::Behaviour>()
      .Field("canvasEnablerDisabler", &UIRelevanceChecker::canvasEnablerDisabler)
      .Field("relevantInterfaceObjects", &UIRelevanceChecker::relevantInterfaceObjects);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::UIRelevanceChecker, "UIRelevanceChecker")
