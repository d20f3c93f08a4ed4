#include "game/Gameplay/Levels/OnFirstVisit.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Levels/Level.h"

namespace Gameplay::Levels {

void OnFirstVisit::Awake() {
  // Every Awake of the level runs before any Start, so the counter does not count this visit yet.
  const Level* level = gameObject()->GetComponentInParent<Level>();
  if (!level) {
    Engine::Log::Error("OnFirstVisit on " + gameObject()->name() + " is not inside a level");
    return;
  }
  _first = level->IsFirstTime();
}

void OnFirstVisit::Start() {
  if (_first) firstVisit.Invoke();
}

void OnFirstVisit::Reflect(Engine::TypeBuilder<OnFirstVisit>& t) {
  t.Base<Engine::Behaviour>().Field("firstVisit", &OnFirstVisit::firstVisit);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::OnFirstVisit, "OnFirstVisit")
