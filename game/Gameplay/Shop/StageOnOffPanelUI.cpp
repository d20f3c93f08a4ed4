/*
 * Plays the switch of a marker from off to on as a 0.4 second tween sequence whose completion
 * hides the off window and then runs the waiting callbacks.
 */
#include "game/Gameplay/Shop/StageOnOffPanelUI.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/Shortcuts.h"
#include "engine/Tween/Tweens.h"

namespace Gameplay::Shop {

void StageOnOffPanelUI::SetOn() {
  // Set at once, so isOn is already true during the animation and also when no on window is
  // assigned; in that case no callbacks run.
  isOn = true;
  Engine::GameObject* on = onWindow.Get();
  if (!on) return;
  on->SetActive(true);
  Engine::Transform& scaled = *on->transform();
  Engine::Sequence pop = Engine::Tweens::NewSequence();
  pop.Append(Engine::Tweens::Scale(scaled, PopScale, PopUpSeconds).SetEase(Engine::Ease::Linear));
  pop.Append(Engine::Tweens::Scale(scaled, 1.0f, PopDownSeconds).SetEase(Engine::Ease::Linear));
  pop.OnComplete([ref = Engine::Ref<StageOnOffPanelUI>(this)] {
    StageOnOffPanelUI* self = ref.Get();
    if (!self) return;
    if (auto* off = self->offWindow.Get()) off->SetActive(false);
    // Moved to a local list first, so a callback may add to OnAnimated without disturbing this
    // loop; what it adds waits for the next SetOn.
    auto callbacks = std::move(self->OnAnimated);
    self->OnAnimated.clear();
    for (auto& callback : callbacks)
      if (callback) callback();
  });
}

void StageOnOffPanelUI::Reflect(Engine::TypeBuilder<StageOnOffPanelUI>& t) {
  t.Base<Engine::Behaviour>()
      .Field("offWindow", &StageOnOffPanelUI::offWindow)
      .Field("onWindow", &StageOnOffPanelUI::onWindow)
      .Field("isOn", &StageOnOffPanelUI::isOn);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::StageOnOffPanelUI, "StageOnOffPanelUI")
