/*
 * Delivers a raise to the chained events and then to the registered listeners, with a slot index
 * kept beside the listener list so that lookup and removal need no scan. Raise brackets its work
 * with a depth count; while that is above zero, AddListener and RemoveListener only queue entries,
 * and EndRaise applies the queues when the outermost raise unwinds. Each entry pairs a raw pointer
 * with its object's control block, which is how a destroyed listener is recognised.
 */
#include "game/Common/GameEvents/GameEvent.h"

#include <algorithm>

#include "engine/Reflection/Reflection.h"
#include "game/Common/GameEvents/GameEventLogger.h"
#include "game/Common/GameEvents/IGameEventListener.h"

namespace Common::GameEvents {

namespace {
template <class E>
bool Holds(const std::vector<E>& list, const IGameEventListener* listener) {
  return std::any_of(list.begin(), list.end(), [&](const E& e) { return e.listener == listener; });
}
}  // namespace

void GameEvent::Raise() {
  if (_listeners.empty() && onRaise.empty()) return;

  // The registrations must be settled even if a listener throws (the frame catches and goes on).
  struct RaiseScope {
    GameEvent& self;
    explicit RaiseScope(GameEvent& e) : self(e) { ++self._raiseDepth; }
    ~RaiseScope() { self.EndRaise(); }
  } scope(*this);
  GameEventLogger::LogStart(*this);

  for (const auto& chained : onRaise)
    if (GameEvent* next = chained.Get()) next->Raise();

  // _listeners does not change while raising, so indices stay valid through the calls.
  for (std::size_t i = 0; i < _listeners.size(); ++i) {
    const Entry& entry = _listeners[i];
    if (!entry.Alive()) continue;
    IGameEventListener* listener = entry.listener;
    GameEventLogger::LogListener(*this, *listener);
    listener->OnEventRaised();
  }
  GameEventLogger::LogEnd(*this);
}

// The sweep for dead entries runs from the back because Erase moves the last entry, which has
// already been checked, into the freed slot.
void GameEvent::EndRaise() {
  // A nested raise leaves the queues alone: at depth 2 the inner scope drops the count to 1 and
  // returns here, and the outer one reaches 0 and settles them.
  if (--_raiseDepth > 0) return;
  // Drop what was destroyed without unregistering; its address may be reused by a new listener.
  for (std::size_t i = _listeners.size(); i-- > 0;)
    if (!_listeners[i].Alive()) Erase(_listeners[i].listener);
  auto toAdd = std::move(_listenersToAdd);
  auto toRemove = std::move(_listenersToRemove);
  _listenersToAdd.clear();
  _listenersToRemove.clear();
  for (const Entry& e : toAdd)
    if (e.Alive() && !HasListener(e.listener)) {
      Erase(e.listener);
      Insert(e);
    }
  for (const Entry& e : toRemove) Erase(e.listener);
}

void GameEvent::AddListener(IGameEventListener* listener) {
  if (!listener || HasListener(listener)) return;
  if (IsExecuting()) {
    GameEventLogger::Log("Try add executing event", this);
    if (!Holds(_listenersToAdd, listener)) _listenersToAdd.push_back(MakeEntry(listener));
    return;
  }
  // A stale entry under this address belonged to a destroyed listener; the new one replaces it.
  Erase(listener);
  Insert(MakeEntry(listener));
}

void GameEvent::RemoveListener(IGameEventListener* listener) {
  if (!listener || !HasListener(listener)) return;
  if (IsExecuting()) {
    GameEventLogger::Log("Try remove executing event", this);
    if (!Holds(_listenersToRemove, listener)) _listenersToRemove.push_back(MakeEntry(listener));
    return;
  }
  Erase(listener);
}

bool GameEvent::HasListener(const IGameEventListener* listener) const {
  const Entry* e = Find(listener);
  return e && e->Alive();
}

GameEvent::Entry GameEvent::MakeEntry(IGameEventListener* listener) {
  Entry e;
  e.listener = listener;
  // The cast finds out whether the listener is also an engine object; if not, control stays null
  // and the entry counts as alive until it is removed.
  if (auto* object = dynamic_cast<Engine::Object*>(listener)) e.control = object->Control();
  return e;
}

const GameEvent::Entry* GameEvent::Find(const IGameEventListener* listener) const {
  auto it = _index.find(listener);
  return it == _index.end() ? nullptr : &_listeners[it->second];
}

void GameEvent::Insert(const Entry& entry) {
  _index[entry.listener] = _listeners.size();
  _listeners.push_back(entry);
}

void GameEvent::Erase(const IGameEventListener* listener) {
  auto it = _index.find(listener);
  if (it == _index.end()) return;
  const std::size_t slot = it->second;
  _index.erase(it);
  // The hole is filled with the last entry and that entry's index is repointed: erasing slot 1 of
  // A, B, C, D leaves A, D, C with D at 1. When the slot is already the last, this must be
  // skipped, or the index entry just erased would be put back.
  if (slot + 1 != _listeners.size()) {
    _listeners[slot] = std::move(_listeners.back());
    _index[_listeners[slot].listener] = slot;
  }
  _listeners.pop_back();
}

void GameEvent::Reflect(Engine::TypeBuilder<GameEvent>& t) {
  t.Base<Engine::DataAsset>().Field("onRaise", &GameEvent::onRaise).Method("Raise", &GameEvent::Raise);
}

}  // namespace Common::GameEvents

ENGINE_REGISTER_TYPE(Common::GameEvents::GameEvent, "GameEvent")
