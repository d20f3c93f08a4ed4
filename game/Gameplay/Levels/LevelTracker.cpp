#include "game/Gameplay/Levels/LevelTracker.h"

#include <cmath>
#include <string>

#include "engine/Reflection/Reflection.h"
#include "engine/UI/Graphics.h"

namespace Gameplay::Levels {

int LevelTracker::DisplayedLevel(float value) noexcept {
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return static_cast<int>(std::nearbyint(value)) + 1;
}

void LevelTracker::Update() {
  if (levelText) levelText->SetText(std::to_string(DisplayedLevel(level.Value())));
}

void LevelTracker::Reflect(Engine::TypeBuilder<LevelTracker>& t) {
  t.Base<Engine::Behaviour>().Field("level", &LevelTracker::level).Field("levelText", &LevelTracker::levelText);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::LevelTracker, "LevelTracker")
