#pragma once
// The state behind a `Tween` handle and the timing every tween shares: delay, loops, ease,
// completion and callbacks. Subclasses say what a point in time looks like (`Apply`): a value
// tweener calls its setter, a sequence moves its children.
//
// Re-entrancy: any callback (including getters and setters) may kill this tween or others, start
// new tweens, or replace callbacks. Every step re-checks `IsActive()` after user code, and the
// callbacks of a dead tween are released only when no call of it is on the stack, so a closure
// is never destroyed while it runs. Releasing them also breaks cycles from closures that hold
// the tween's own handle. Callers must hold a strong reference while calling in (the handle,
// the manager's list and a sequence's element list all do).
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Tween.h"

namespace Engine {

// One callback that may be replaced or released while it runs.
class CallbackSlot {
public:
  void Set(std::function<void()> callback) {
    _fn = std::move(callback);
    if (_firing) _replaced = true;
  }
  void Release() {
    _fn = nullptr;
    if (_firing) _replaced = true;
  }
  [[nodiscard]] explicit operator bool() const noexcept { return static_cast<bool>(_fn); }
  // Runs the callback unless it is already running (a re-entrant fire is dropped).
  void Invoke() {
    if (!_fn || _firing) return;
    _firing = true;
    std::function<void()> running = std::move(_fn);
    _fn = nullptr;
    running();
    _firing = false;
    if (!_replaced) _fn = std::move(running);
    _replaced = false;
  }

private:
  std::function<void()> _fn;
  bool _firing = false;
  bool _replaced = false;
};

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
  static constexpr float Forever = std::numeric_limits<float>::infinity();

  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // --- Settings ---
  void SetEase(Ease ease) noexcept { _ease = ease; }
  void SetLoops(int count, LoopType type);
  void SetDelay(float seconds);
  void SetUnscaled(bool unscaled) noexcept { _unscaled = unscaled; }
  void SetTarget(const Ref<Object>& target) { _target = target; }
  void SetRelative(bool relative) noexcept { _relative = relative; }
  void SetAutoKill(bool autoKill) noexcept { _autoKill = autoKill; }
  void SetOnUpdate(std::function<void()> fn) { _onUpdate.Set(std::move(fn)); }
  void SetOnStepComplete(std::function<void()> fn) { _onStepComplete.Set(std::move(fn)); }
  void SetOnComplete(std::function<void()> fn) { _onComplete.Set(std::move(fn)); }
  void SetOnKill(std::function<void()> fn) { _onKill.Set(std::move(fn)); }
  // Hands the tween to a sequence: from now on only the sequence drives it.
  void MarkNested() noexcept { _nested = true; }
  // A new pass of the owning sequence begins: once-per-pass events may happen again.
  void BeginPass() { ResetPass(); }

  // --- Queries ---
  [[nodiscard]] bool IsActive() const noexcept { return _active; }
  [[nodiscard]] bool IsPlaying() const noexcept { return _active && _playing && !_complete; }
  [[nodiscard]] bool IsComplete() const noexcept { return _complete; }
  [[nodiscard]] bool IsStarted() const noexcept { return _started; }
  [[nodiscard]] bool IsNested() const noexcept { return _nested; }
  [[nodiscard]] bool UsesUnscaledTime() const noexcept { return _unscaled; }
  [[nodiscard]] bool AutoKill() const noexcept { return _autoKill; }
  [[nodiscard]] bool IsInfinite() const noexcept { return _loops < 0; }
  [[nodiscard]] int Loops() const noexcept { return _loops; }
  [[nodiscard]] float Delay() const noexcept { return _delay; }
  [[nodiscard]] float LoopDuration() const noexcept { return _duration; }
  [[nodiscard]] int CompletedLoops() const noexcept { return _complete ? _loops : _completedLoops; }
  [[nodiscard]] float Elapsed(bool includeLoops) const noexcept;
  [[nodiscard]] float Duration(bool includeLoops) const noexcept;
  // Delay plus every loop: the room the tween takes inside a sequence.
  [[nodiscard]] float SpanTime() const noexcept;
  // Where the tween stands on that span (delay included).
  [[nodiscard]] float Position() const noexcept;
  [[nodiscard]] const Ref<Object>& Target() const noexcept { return _target; }
  // Bound to an object that has since been destroyed.
  [[nodiscard]] bool TargetGone() const noexcept { return _target.WasSet() && !_target; }

  // --- Driving ---
  // Moves forward by `delta` seconds, firing callbacks; the manager or the owning sequence calls it.
  void Advance(float delta);
  // Moves back to `position` on the span without loop or completion callbacks (OnUpdate fires
  // unless `silent`); sequences use it for yoyo passes and rewinds.
  void GoBackTo(float position, bool silent);
  void Kill(bool complete);
  void Complete();
  void Pause() noexcept;
  void Play() noexcept;
  void Restart();
  // Dies without callbacks (the manager is going away).
  void Abandon();
  // Adds this tween, and any child, whose target is the object behind `control`.
  virtual void CollectTargeted(const ObjectControl* control, std::vector<std::shared_ptr<TweenCore>>& out);

protected:
  TweenCore(float duration, Ease ease) noexcept;

  // Reads start values; called once, when the delay has passed.
  virtual void Startup() {}
  // Shows the tween at `loopTime` seconds into loop number `loop`.
  virtual void Apply(int loop, float loopTime) = 0;
  // A new loop begins (after OnStepComplete of the previous one).
  virtual void OnLoopStart(int /*loop*/) {}
  // Forgets which once-per-pass events already happened (sequences).
  virtual void ResetPass() {}
  // Dies with its owner: killed (OnKill fires) or abandoned (nothing fires).
  virtual void KillChildren(bool /*abandon*/) {}
  virtual void ReleaseCallbacks();

  // Eased progress in [0, 1] (wider for Back/Elastic) for a point of a loop, Yoyo applied.
  [[nodiscard]] float Progress(int loop, float loopTime) const noexcept;
  // Set while rewinding: values move, callbacks stay quiet.
  [[nodiscard]] bool MovingSilently() const noexcept { return _silent; }
  void SetMovingSilently(bool silent) noexcept { _silent = silent; }

  // Keeps callbacks alive while a call of this tween is on the stack; releases them when the
  // outermost call of a dead tween returns.
  class Busy {
  public:
    explicit Busy(TweenCore& core) noexcept : _core(core) { ++_core._busy; }
    ~Busy() {
      if (--_core._busy == 0 && !_core._active) _core.ReleaseCallbacks();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    TweenCore& _core;
  };

  float _duration;
  Ease _ease;
  LoopType _loopType = LoopType::Restart;
  bool _relative = false;

private:
  void JumpToEnd();
  void Finish();

  // Settings
  int _loops = 1;  // -1: forever
  float _delay = 0.0f;
  bool _unscaled = false;
  bool _autoKill = true;
  Ref<Object> _target;
  CallbackSlot _onUpdate;
  CallbackSlot _onStepComplete;
  CallbackSlot _onComplete;
  CallbackSlot _onKill;

  // State
  float _delayTime = 0.0f;  // part of the delay already waited
  int _completedLoops = 0;
  float _loopTime = 0.0f;  // time into the current loop, in [0, _duration]
  int _busy = 0;
  bool _active = true;
  bool _playing = true;
  bool _started = false;
  bool _complete = false;
  bool _nested = false;
  bool _silent = false;
};

}  // namespace Engine
