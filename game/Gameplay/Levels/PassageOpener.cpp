/*
 * Swaps two designer-filled object lists; the latch set on the first Open call turns later calls
 * into no-ops.
 */
#include "game/Gameplay/Levels/PassageOpener.h"

#include "engine/Reflection/Reflection.h"

namespace Gameplay::Levels {

void PassageOpener::Open() {
  if (_opened) return;
  _opened = true;
  for (const auto& object : shut)
    if (object) object->SetActive(false);
  // Runs second, so an object listed in both ends up active; null entries are skipped.
  for (const auto& object : open)
    if (object) object->SetActive(true);
}

void PassageOpener::Reflect(Engine::TypeBuilder<PassageOpener>& t) {
  t.Base<Engine::Behaviour>()
      .Field("open", &PassageOpener::open)
      .Field("shut", &PassageOpener::shut)
      .Method("Open", &PassageOpener::Open);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::PassageOpener, "PassageOpener")
