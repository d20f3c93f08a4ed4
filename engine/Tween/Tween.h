#pragma once
// `Tween` is the handle callers keep to a running tween or sequence. It is a shared reference to
// the tween's state, so it is safe to keep after the tween finished or was killed: every control
// call on a dead tween does nothing, and the queries report it as inactive. An empty handle
// (default-constructed) behaves the same way.
//
// Setters return the handle so calls chain: `Tweens::To(...).SetEase(Ease::OutBack).SetDelay(0.2f)`.
// Configure timing (delay, loops) before the tween starts, and before adding it to a sequence.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Core/Object.h"
#include "engine/Tween/Ease.h"

namespace Engine {

class TweenCore;

enum class LoopType : std::uint8_t {
  Restart,      // every loop runs start -> end
  Yoyo,         // odd loops run back end -> start
  Incremental,  // every loop continues from the previous end by the same change
};

class Tween {
public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) noexcept;

  // --- Settings ---
  Tween& SetEase(Ease ease);
  // count -1 loops forever; 0 is read as 1. A sequence treats Incremental as Restart.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // true: advances by unscaled (real) time, so it keeps running while the game's time scale is 0.
  Tween& SetUpdate(bool unscaledTime);
  // Binds the tween to an object: once the object is destroyed the tween is killed without
  // completing (OnKill fires, OnComplete does not) and never touches its setter again.
  // TweenManager::Kill(target) finds it by this object too.
  Tween& SetTarget(const Ref<Object>& target);
  // Same binding as SetTarget; reads better where the point is the lifetime link.
  Tween& SetLink(const Ref<Object>& target) { return SetTarget(target); }
  // The end value (or path points) is an offset from the start value read when the tween starts.
  Tween& SetRelative(bool relative = true);
  // true (default): killed right after completing. false: stays alive, complete, until Restart or Kill.
  Tween& SetAutoKill(bool autoKill);

  // --- Callbacks (one of each; setting again replaces) ---
  Tween& OnUpdate(std::function<void()> callback);        // after each advance that applied a value
  Tween& OnStepComplete(std::function<void()> callback);  // at the end of every loop
  Tween& OnComplete(std::function<void()> callback);      // once, when the last loop ends
  Tween& OnKill(std::function<void()> callback);          // once, when the tween dies for any reason

  // --- Control (ignored on dead tweens; Complete/Pause/Play/Restart ignored inside a sequence) ---
  // complete = true: jumps to the end first and fires OnComplete, then OnKill.
  void Kill(bool complete = false);
  // Jumps to the end and fires OnComplete; then the tween is killed unless auto-kill is off.
  // An infinite tween lands on the end of its current loop.
  void Complete();
  void Pause();
  void Play();
  // Back to the start value (read values are kept) and playing again, delay included.
  void Restart();

  // --- Queries ---
  [[nodiscard]] bool IsActive() const noexcept;
  [[nodiscard]] bool IsPlaying() const noexcept;
  // Reached its end; stays true after the tween was killed on completion.
  [[nodiscard]] bool IsComplete() const noexcept;
  // Time played past the delay; with includeLoops, summed over the loops already played.
  [[nodiscard]] float Elapsed(bool includeLoops = true) const noexcept;
  // One loop's length, or all loops (infinity when looping forever).
  [[nodiscard]] float Duration(bool includeLoops = true) const noexcept;
  [[nodiscard]] int CompletedLoops() const noexcept;

  // The shared state; for the engine's own tween code.
  [[nodiscard]] const std::shared_ptr<TweenCore>& Core() const noexcept { return _core; }
  [[nodiscard]] bool operator==(const Tween& other) const noexcept { return _core == other._core; }

protected:
  std::shared_ptr<TweenCore> _core;
};

}  // namespace Engine
