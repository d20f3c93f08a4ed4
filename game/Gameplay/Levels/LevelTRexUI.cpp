/*
 * Writes the level label once at the start and switches its own object off when the health reaches
 * zero.
 */
#include "game/Gameplay/Levels/LevelTRexUI.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/Graphics.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Levels/LevelTracker.h"

namespace Gameplay::Levels {

void LevelTRexUI::Awake() {
  // The callback holds this object's address, so the subscription is kept and ended in OnDestroy.
  if (health) _death = health->OnZeroHealth.Subscribe([this] { gameObject()->SetActive(false); });
}

void LevelTRexUI::Start() {
  // A value of 1.5 rounds to 2 and shows "Level 3". Later changes of trexLevel are not followed.
  if (levelText) levelText->SetText("Level " + std::to_string(LevelTracker::DisplayedLevel(trexLevel.Value())));
}

void LevelTRexUI::OnDestroy() {
  _death.Reset();
}

void LevelTRexUI::Reflect(Engine::TypeBuilder<LevelTRexUI>& t) {
  t.Base<Engine::Behaviour>()
      .Field("health", &LevelTRexUI::health)
      .Field("levelText", &LevelTRexUI::levelText)
      .Field("trexLevel", &LevelTRexUI::trexLevel);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::LevelTRexUI, "LevelTRexUI")
