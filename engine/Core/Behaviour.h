#pragma once
// Scripted component with the engine's lifecycle. Order per behaviour: Awake (first time its object
// is active in the hierarchy) -> OnEnable (after Awake, on every enable while active) -> Start (once,
// before its first FixedUpdate/Update/LateUpdate: at the next frame's start, or before LateUpdate
// when enabled before then in the frame) -> FixedUpdate/Update/LateUpdate -> OnDisable (on disable
// or deactivation) -> OnDestroy (last, only if it had woken).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Core/Component.h"

namespace Engine {

class Collider;
struct Collision;
class Routine;
class World;
template <class T>
class TypeBuilder;

// Identifies a started routine; StopCoroutine with a finished or unknown handle does nothing.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const noexcept { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Behaviour : public Component {
public:
  Behaviour() noexcept : Component(BehaviourTag{}) {}
  ~Behaviour() override;

  [[nodiscard]] bool enabled() const noexcept { return _enabled; }
  void SetEnabled(bool value);
  // Enabled and its object active in the hierarchy.
  [[nodiscard]] bool isActiveAndEnabled() const noexcept;

  // Routines run on this behaviour: stopped when its object is deactivated or destroyed, not when
  // only the behaviour is disabled. The routine runs at once up to its first wait.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Delayed calls in scaled seconds; they keep running while the behaviour is disabled and end
  // with its destruction. `name` identifies them for CancelInvoke/IsInvoking.
  void Invoke(std::string name, std::function<void()> call, float delay);
  void InvokeRepeating(std::string name, std::function<void()> call, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  [[nodiscard]] bool IsInvoking(const std::string& name) const;

  // Lifecycle and message hooks, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  static void Reflect(TypeBuilder<Behaviour>& t);

  [[nodiscard]] bool HasAwoken() const noexcept { return _awoken; }
  [[nodiscard]] bool HasStarted() const noexcept { return _started; }

private:
  friend class World;
  friend class GameObject;

  // The per-frame hooks (override them with any access). Only the world calls them, so reaching
  // one of these empty bodies proves the behaviour's type does not override it: the world then
  // leaves the behaviour out of that hook's pass.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  enum Hook : std::uint8_t { FixedUpdateHook, UpdateHook, LateUpdateHook, HookCount };

  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  bool _onEnableCalled = false;              // between OnEnable and OnDisable
  std::uint8_t _emptyHooks = 0;              // bit per Hook: found not overridden
  int _hookSlots[HookCount] = {-1, -1, -1};  // slots in the world's per-hook lists
  int _routineCount = 0;
  int _invokeCount = 0;
};

// The component as a behaviour, or null: dynamic_cast<Behaviour*> without the class-tree walk.
[[nodiscard]] inline Behaviour* AsBehaviour(Component* component) noexcept {
  return component && component->IsBehaviour() ? static_cast<Behaviour*>(component) : nullptr;
}

}  // namespace Engine
