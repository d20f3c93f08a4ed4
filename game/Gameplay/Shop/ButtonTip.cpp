/*
 * Writes buttonTip to the label on every update, so a tip changed at run time appears without
 * further calls, and clears the label when the component is disabled.
 */
#include "game/Gameplay/Shop/ButtonTip.h"

#include "engine/Reflection/Reflection.h"
#include "engine/UI/Graphics.h"

namespace Gameplay::Shop {

void ButtonTip::Update() {
  if (Engine::Text* text = tipTextField.Get()) text->SetText(buttonTip);
}

void ButtonTip::OnDisable() {
  if (Engine::Text* text = tipTextField.Get()) text->SetText("");
}

void ButtonTip::Reflect(Engine::TypeBuilder<ButtonTip>& t) {
  t.Base<Engine::Behaviour>().Field("tipTextField", &ButtonTip::tipTextField).Field("buttonTip", &ButtonTip::buttonTip);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::ButtonTip, "ButtonTip")
