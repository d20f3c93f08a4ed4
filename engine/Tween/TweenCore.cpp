/*
 * Keeps the clock of a tween and turns elapsed time into Apply calls and callbacks. Advance spends
 * time on the delay first, runs Startup once, then walks through the loops and ends in Finish;
 * GoBackTo instead computes the delay, loop and loop time from a position. User code may kill the
 * tween at almost any step, so _active is tested again after it, and a Busy guard holds back the
 * release of callbacks until the outermost call returns.
 */
#include "engine/Tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"

namespace Engine {

TweenCore::TweenCore(float duration, Ease ease) noexcept
    : _duration(std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f), _ease(ease) {}

void TweenCore::SetLoops(int count, LoopType type) {
  // A sequence stores each element's end from its span, so loops and delay must stay fixed once
  // the tween is nested.
  if (_started || _nested) {
    Log::Warning("Tween loops can't change once the tween has started or sits in a sequence; set them before.");
    return;
  }
  _loops = count < 0 ? -1 : std::max(1, count);
  _loopType = type;
}

void TweenCore::SetDelay(float seconds) {
  if (_started || _nested) {
    Log::Warning("Tween delay can't change once the tween has started or sits in a sequence; set it before.");
    return;
  }
  _delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  // Time already waited still counts, but never beyond the new delay: 0.5 s waited with the delay
  // cut to 0.3 becomes 0.3.
  _delayTime = std::min(_delayTime, _delay);
}

float TweenCore::Elapsed(bool includeLoops) const noexcept {
  if (!includeLoops) return _loopTime;
  // The last loop is never added to _completedLoops, so a finished tween of three 2 s loops gives
  // 2 * 2 + 2 = 6.
  return static_cast<float>(_completedLoops) * _duration + _loopTime;
}

float TweenCore::Duration(bool includeLoops) const noexcept {
  if (!includeLoops) return _duration;
  if (_loops < 0) return _duration > 0.0f ? Forever : 0.0f;
  return _duration * static_cast<float>(_loops);
}

float TweenCore::SpanTime() const noexcept {
  if (_loops < 0) return Forever;
  return _delay + _duration * static_cast<float>(_loops);
}

float TweenCore::Position() const noexcept {
  // Returns the span itself, so rounding in the sum below can't leave a finished tween just short
  // of its end.
  if (_complete) return SpanTime();
  return _delayTime + static_cast<float>(_completedLoops) * _duration + _loopTime;
}

float TweenCore::Progress(int loop, float loopTime) const noexcept {
  // A zero-length loop counts as already at its end. Yoyo flips before easing, so the way back
  // retraces the same curve: a quarter into loop 1 evaluates the ease at 0.75.
  float x = _duration > 0.0f ? loopTime / _duration : 1.0f;
  if (_loopType == LoopType::Yoyo && (loop & 1) != 0) x = 1.0f - x;
  return Evaluate(_ease, x);
}

void TweenCore::Advance(float delta) {
  if (!_active || _complete) return;
  Busy busy(*this);
  if (TargetGone()) {
    Kill(false);
    return;
  }
  // Written as a negated test so that NaN becomes 0 along with negative steps.
  if (!(delta > 0.0f)) delta = 0.0f;
  if (_delayTime < _delay) {
    _delayTime += delta;
    if (_delayTime < _delay) return;
    // The rest of the step goes into the first loop: 0.4 s waited of 0.5 and a step of 0.3 leave
    // 0.2.
    delta = _delayTime - _delay;
    _delayTime = _delay;
  }
  if (!_started) {
    // Set before Startup, so a re-entrant call from a getter can't start the tween twice.
    _started = true;
    Startup();
    if (!_active) return;
  }
  const bool infinite = _loops < 0;
  if (infinite && _duration <= 0.0f) {
    // A zero-length endless loop would never leave the loop below: one loop per advance.
    Apply(_completedLoops, 0.0f);
    if (!_active) return;
    _onUpdate.Invoke();
    if (!_active) return;
    ++_completedLoops;
    _onStepComplete.Invoke();
    if (!_active) return;
    OnLoopStart(_completedLoops);
    return;
  }
  _loopTime += delta;
  // With 1 s loops, 0.8 s into loop 0, a step of 1.5 makes 2.3: loops 0 and 1 each land on their
  // end, then loop 2 shows 0.3. The last loop is clamped instead of left.
  while (_loopTime >= _duration) {
    if (!infinite && _completedLoops + 1 >= _loops) {
      _loopTime = _duration;
      break;
    }
    // Land exactly on this loop's end before the next one starts, so nothing skips it.
    Apply(_completedLoops, _duration);
    if (!_active) return;
    _loopTime -= _duration;
    ++_completedLoops;
    _onStepComplete.Invoke();
    if (!_active) return;
    OnLoopStart(_completedLoops);
    if (!_active) return;
  }
  Apply(_completedLoops, _loopTime);
  if (!_active) return;
  _onUpdate.Invoke();
  if (!_active) return;
  // _loopTime is read again because OnUpdate may have restarted the tween.
  if (!infinite && _loopTime >= _duration) Finish();
}

void TweenCore::Finish() {
  // Set before the callbacks so they see a complete tween; a Restart in OnComplete clears it
  // again, which also stops the auto-kill.
  _complete = true;
  _onStepComplete.Invoke();
  if (!_active) return;
  _onComplete.Invoke();
}

void TweenCore::GoBackTo(float position, bool silent) {
  if (!_active) return;
  Busy busy(*this);
  position = std::max(0.0f, position);
  _complete = false;
  if (position <= _delay) {
    _delayTime = position;
    _completedLoops = 0;
    _loopTime = 0.0f;
  } else {
    float t = position - _delay;
    int loop = 0;
    if (_duration > 0.0f) {
      loop = static_cast<int>(t / _duration);
      // The exact end belongs to the last loop: with three 2 s loops, t = 6 gives loop 3, cut to
      // 2, and a loop time of 2.
      if (_loops > 0) loop = std::min(loop, _loops - 1);
      t = std::clamp(t - static_cast<float>(loop) * _duration, 0.0f, _duration);
    } else {
      t = 0.0f;
    }
    _delayTime = _delay;
    _completedLoops = loop;
    _loopTime = t;
  }
  // Before Startup there are no start values to show, so only the clock moves.
  if (!_started) return;
  const bool wasSilent = _silent;
  _silent = silent;
  Apply(_completedLoops, _loopTime);
  _silent = wasSilent;
  if (!_active) return;
  if (silent) {
    ResetPass();
  } else {
    _onUpdate.Invoke();
  }
}

void TweenCore::JumpToEnd() {
  if (_complete || !_active) return;
  if (_loops >= 0) {
    // Infinity minus a loop's length is still infinity, so every remaining loop plays with its
    // step callback until the last one is clamped.
    Advance(Forever);
    return;
  }
  // Endless: the end of the loop under way is the only end there is.
  _delayTime = _delay;
  if (!_started) {
    _started = true;
    Startup();
    if (!_active) return;
  }
  _loopTime = _duration;
  Apply(_completedLoops, _duration);
  if (!_active) return;
  _onUpdate.Invoke();
  if (!_active) return;
  Finish();
}

void TweenCore::Kill(bool complete) {
  if (!_active) return;
  Busy busy(*this);
  if (complete && !TargetGone()) {
    JumpToEnd();
    if (!_active) return;
  }
  // Cleared before children and OnKill run, so a nested Kill returns at once and OnKill fires only
  // once.
  _active = false;
  KillChildren(false);
  _onKill.Invoke();
}

void TweenCore::Complete() {
  if (!_active) return;
  if (_nested) {
    Log::Warning("Complete() on a tween inside a sequence is ignored; complete the sequence instead.");
    return;
  }
  Busy busy(*this);
  if (TargetGone()) {
    Kill(false);
    return;
  }
  JumpToEnd();
  if (_active && _complete && _autoKill) Kill(false);
}

void TweenCore::Pause() noexcept {
  // Advance doesn't look at this flag; the manager skips tweens that aren't playing.
  if (_active && !_nested) _playing = false;
}

void TweenCore::Play() noexcept {
  if (_active && !_nested) _playing = true;
}

void TweenCore::Restart() {
  if (!_active) return;
  if (_nested) {
    Log::Warning("Restart() on a tween inside a sequence is ignored; restart the sequence instead.");
    return;
  }
  Busy busy(*this);
  // _started stays true, so the start values are kept and the first one shows while the delay runs
  // again.
  GoBackTo(0.0f, true);
  if (!_active) return;
  ResetPass();
  _delayTime = 0.0f;
  _completedLoops = 0;
  _loopTime = 0.0f;
  _complete = false;
  _playing = true;
}

void TweenCore::Abandon() {
  if (!_active) return;
  _active = false;
  KillChildren(true);
  // If a call is still on the stack, its Busy guard releases the callbacks instead.
  if (_busy == 0) ReleaseCallbacks();
}

void TweenCore::CollectTargeted(const ObjectControl* control, std::vector<std::shared_ptr<TweenCore>>& out) {
  if (_active && control && _target.ControlBlock().get() == control) out.push_back(shared_from_this());
}

void TweenCore::ReleaseCallbacks() {
  _onUpdate.Release();
  _onStepComplete.Release();
  _onComplete.Release();
  _onKill.Release();
}

}  // namespace Engine
