#pragma once
// A designer-wired list of calls, set in content:
//   "onDeath": [ { "target": {"$ref": "Effects"}, "component": "Spawner", "method": "Spawn", "argument": 3 } ]
// A call's target is a GameObject (then `component` names the component type on it, base type
// names included), a component, or a data asset (then `component` may be left out). The method is
// one the target's type reflects with TypeBuilder::Method; the optional argument is a bool, an int,
// a number, a string or an object {"$ref": ...}.
//
// Invoke calls the persistent calls in order, then the runtime listeners. A call whose target has
// been destroyed, or whose component or method does not exist, is logged and skipped.
#include <functional>
#include <string>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

struct PersistentCall {
  Ref<Object> target;
  std::string component;  // type name, needed when the target is a GameObject
  std::string method;
  CallArgument argument;
};

class CallbackList {
public:
  void Invoke();

  // Runtime listeners, called after the persistent calls in the order they were added. They are
  // not content: a copied template's list starts without them.
  void AddListener(std::function<void()> listener);
  void RemoveAllListeners() noexcept;

  [[nodiscard]] int GetPersistentEventCount() const noexcept { return static_cast<int>(_calls.size()); }
  [[nodiscard]] const std::vector<PersistentCall>& persistentCalls() const noexcept { return _calls; }
  [[nodiscard]] std::vector<PersistentCall>& persistentCalls() noexcept { return _calls; }
  void AddPersistentCall(PersistentCall call) { _calls.push_back(std::move(call)); }

private:
  std::vector<PersistentCall> _calls;
  std::vector<std::function<void()>> _listeners;
};

// Loads the JSON above, checks component and method names once the target is known (unknown ones
// are content faults), and clones with targets and object arguments remapped into the copy.
template <>
struct CodecFor<CallbackList> {
  static const FieldCodec* Get();
};

}  // namespace Engine
