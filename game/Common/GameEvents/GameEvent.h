#pragma once
// An event channel: a data asset that anything holding it may raise, notifying every listener
// registered with it. Listeners register while enabled and unregister when disabled.
//
// A raise may change the registrations (a listener removing itself, enabling another): such
// changes are logged and held back until the outermost raise of this event ends, so a raise
// never sees its own listener list change. Chained events (`onRaise`) are raised first, each to
// the end, before this event's listeners.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Common::GameEvents {

class IGameEventListener;

class GameEvent final : public Engine::DataAsset {
public:
  // Further events raised by this one, in order, before its own listeners.
  std::vector<Engine::Ref<GameEvent>> onRaise;

  void Raise();
  // Registering twice, or removing what is not registered, does nothing. A listener that is an
  // engine object is skipped once destroyed, so a missed unregistration cannot call freed code.
  void AddListener(IGameEventListener* listener);
  void RemoveListener(IGameEventListener* listener);

  [[nodiscard]] bool IsExecuting() const noexcept { return _raiseDepth > 0; }
  [[nodiscard]] bool HasListener(const IGameEventListener* listener) const;
  [[nodiscard]] std::size_t ListenerCount() const noexcept { return _listeners.size(); }
  [[nodiscard]] std::size_t PendingAddCount() const noexcept { return _listenersToAdd.size(); }
  [[nodiscard]] std::size_t PendingRemoveCount() const noexcept { return _listenersToRemove.size(); }

  static void Reflect(Engine::TypeBuilder<GameEvent>& t);

private:
  struct Entry {
    IGameEventListener* listener = nullptr;
    std::shared_ptr<Engine::ObjectControl> control;  // null for listeners that are not objects
    [[nodiscard]] bool Alive() const noexcept { return !control || control->object != nullptr; }
  };
  [[nodiscard]] static Entry MakeEntry(IGameEventListener* listener);
  [[nodiscard]] const Entry* Find(const IGameEventListener* listener) const;
  void Insert(const Entry& entry);
  void Erase(const IGameEventListener* listener);
  void EndRaise();

  std::vector<Entry> _listeners;  // registration order; removal swaps the last one in
  std::unordered_map<const IGameEventListener*, std::size_t> _index;  // into _listeners
  std::vector<Entry> _listenersToAdd;                                 // held back while raising; no duplicates
  std::vector<Entry> _listenersToRemove;                              // held back while raising; no duplicates
  int _raiseDepth = 0;  // > 0 while raising (nested raises of this event count)
};

}  // namespace Common::GameEvents
