#pragma once
// Owns the live tweens and advances them once per frame (the world's tween system calls Update
// after Update, routines and the after-update systems, before LateUpdate). Safe against everything a callback may do
// during an update: kill any tween (the running one included), kill all, start new tweens — those start advancing from
// the next Update. Dead tweens leave the list when no update or kill is running.
#include <memory>
#include <vector>

#include "engine/Core/Object.h"

namespace Engine {

class TweenCore;

class TweenManager {
public:
  TweenManager() = default;
  // Remaining tweens die silently (no OnKill): whatever their callbacks touch may be gone too.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Advances every playing top-level tween once: by unscaledDelta for tweens set to unscaled
  // time, by scaledDelta for the rest. A tween whose bound target was destroyed is killed first.
  void Update(float scaledDelta, float unscaledDelta);

  // Both return how many tweens they killed (top-level ones for KillAll).
  int KillAll(bool complete = false);
  // Every tween bound to `target`, sequence children included.
  int Kill(const Ref<Object>& target, bool complete = false);

  // Live top-level tweens and sequences (a sequence counts once, whatever it holds).
  [[nodiscard]] int ActiveCount() const noexcept;

  // Takes a new tween into the list; the factory functions in Tweens call it.
  void Add(std::shared_ptr<TweenCore> tween);

private:
  void Compact();

  std::vector<std::shared_ptr<TweenCore>> _tweens;
  std::vector<std::shared_ptr<TweenCore>> _dropped;  // Compact's scratch, empty between calls
  int _lockDepth = 0;                                // > 0 while Update or a kill walks the list: removal waits
  bool _updating = false;
};

}  // namespace Engine
