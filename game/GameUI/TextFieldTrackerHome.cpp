/*
 * Compares the home level with a threshold every frame and switches the label's object on or off
 * to match, so the label also hides again if the level drops.
 */
#include "game/GameUI/TextFieldTrackerHome.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/Graphics.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"

namespace GameUI {

void TextFieldTrackerHome::Update() {
  Engine::Text* label = text.Get();
  auto* level = levelHome.Get();
  if (!label || !level) return;
  // The small margin absorbs float error: 5.99995 still counts as level 6.
  const bool shown = level->GetValue() + 0.0001f >= static_cast<float>(showAtLevel);
  if (shown && label->text != message) label->SetText(message);
  // Switches the object only when its state differs from the wanted one.
  if (label->gameObject()->activeSelf() != shown) label->gameObject()->SetActive(shown);
}

void TextFieldTrackerHome::Reflect(Engine::TypeBuilder<TextFieldTrackerHome>& t) {
  t.Base<Engine::Behaviour>()
      .Field("levelHome", &TextFieldTrackerHome::levelHome)
      .Field("showAtLevel", &TextFieldTrackerHome::showAtLevel)
      .Field("text", &TextFieldTrackerHome::text)
      .Field("message", &TextFieldTrackerHome::message);
}

}  // namespace GameUI

ENGINE_REGISTER_TYPE(GameUI::TextFieldTrackerHome, "TextFieldTrackerHome")
