#include "game/Common/GameEvents/GameEventListener.h"

#include <fmt/format.h>

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/GameEventLogger.h"

namespace Common::GameEvents {

namespace {
// "Outer.Parent.Object": the names of the three nearest ancestors, outermost first, then the
// object's own; enough to find a listener in a level without the whole path.
std::string ObjectPath(const Engine::GameObject* go) {
  if (!go) return {};
  std::string path = go->name();
  int ancestors = 0;
  for (const Engine::Transform* t = go->transform()->parent(); t && ancestors < 3; t = t->parent(), ++ancestors)
    path = t->gameObject()->name() + "." + path;
  return path;
}
}  // namespace

template <class F>
void GameEventListener::ForEachEvent(F&& use) {
  if (GameEvent* e = myEvent.Get()) use(*e);
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (GameEvent* e = events[i].Get()) {
      use(*e);
    } else {
      GameEventLogger::LogWarning(fmt::format("Null event: {0}; {1}", i, ObjectPath(gameObject())), this);
    }
  }
}

void GameEventListener::OnEnable() {
  ForEachEvent([this](GameEvent& e) { e.AddListener(this); });
}

void GameEventListener::OnDisable() {
  ForEachEvent([this](GameEvent& e) { e.RemoveListener(this); });
}

bool GameEventListener::Value() const {
  return !conditional || conditions.Value();
}

void GameEventListener::OnEventRaised() {
  if (!Value()) return;
  if (!delayed) {
    RaiseImmediate();
    return;
  }
  if (_delayRoutine) return;
  _delayRoutine = StartCoroutine(DelayRoutine());
}

Engine::Routine GameEventListener::DelayRoutine() {
  // Forgets the routine however it ends: finished, or stopped with its object. The handle is
  // checked because a stopped routine's frame may be freed as its owner goes.
  struct Forget {
    Engine::Ref<GameEventListener> self;
    ~Forget() {
      if (GameEventListener* listener = self.Get()) listener->_delayRoutine = {};
    }
  } forget{Engine::Ref<GameEventListener>(this)};

  if (delay.Value() <= 0.0f) {
    co_await Engine::NextFrame();
  } else if (delayType == DelayType::Frames) {
    // 2.5 frames wait three: the count is compared, not rounded.
    for (int waited = 0; static_cast<float>(waited) < delay.Value(); ++waited) co_await Engine::NextFrame();
  } else {
    co_await Engine::WaitForSeconds(delay.Value());
  }
  if (forget.self) RaiseImmediate();
}

void GameEventListener::RaiseImmediate() {
  if (Value() && !Consumed()) OnRaise();
}

bool GameEventListener::Consumed() {
  if (!limited) return false;
  const float maximum = maxCallNum.Value();
  if (maximum <= 0.0f) return false;
  const float count = callNum.Value() + 1.0f;
  callNum.SetValue(count);
  if (count <= maximum) return false;
  Engine::Destroy(this);
  return true;
}

void GameEventListener::Reflect(Engine::TypeBuilder<GameEventListener>& t) {
  t.Base<Engine::Behaviour>()
      .Field("myEvent", &GameEventListener::myEvent)
      .Field("events", &GameEventListener::events)
      .Field("conditional", &GameEventListener::conditional)
      .Field("conditions", &GameEventListener::conditions)
      .Field("delayed", &GameEventListener::delayed)
      .Field("delayType", &GameEventListener::delayType)
      .Field("delay", &GameEventListener::delay)
      .Field("limited", &GameEventListener::limited)
      .Field("maxCallNum", &GameEventListener::maxCallNum)
      .Field("callNum", &GameEventListener::callNum);
}

}  // namespace Common::GameEvents

ENGINE_REGISTER_TYPE(Common::GameEvents::GameEventListener, "GameEventListener")
