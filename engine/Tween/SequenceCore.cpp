/*
 * Places tweens and callbacks on a timeline and plays them by moving a playhead over it. Edits
 * pass CanEdit and then keep `_elements` sorted by start time, with `_duration` as the end of the
 * timeline. During play, Apply turns progress into a time and MoveTo brings each child and
 * callback from the old time to the new one. OnLoopStart prepares the elements for another pass.
 */
#include "engine/Tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Core/Log.h"

namespace Engine {

SequenceCore::SequenceCore() noexcept : TweenCore(0.0f, Ease::Linear) {}

bool SequenceCore::CanEdit(const char* what) const {
  if (!IsActive()) {
    Log::Warning(fmt::format("Sequence {} ignored: the sequence is dead.", what));
    return false;
  }
  if (IsStarted() || Position() > 0.0f) {
    Log::Error(fmt::format("Sequence {} ignored: the sequence is already playing; build it in the frame you create it.",
                           what));
    return false;
  }
  // The outer sequence took this one's span when it was nested, so a later edit would leave that
  // element's end out of date.
  if (IsNested()) {
    Log::Error(
        fmt::format("Sequence {} ignored: the sequence is inside another one; build it before nesting it.", what));
    return false;
  }
  return true;
}

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween) const {
  if (!tween || !tween->IsActive()) {
    Log::Error("Sequence ignored a dead or empty tween.");
    return false;
  }
  // Longer cycles are stopped by CanEdit: if A holds B, B is nested and refuses to take in A.
  if (tween.get() == this) {
    Log::Error("Sequence can't contain itself.");
    return false;
  }
  if (tween->IsNested()) {
    Log::Error("Sequence ignored a tween that already belongs to a sequence.");
    return false;
  }
  if (tween->IsStarted() || tween->Position() > 0.0f) {
    Log::Error("Sequence ignored a tween that is already playing; add tweens in the frame you create them.");
    return false;
  }
  return true;
}

// Adding start 1 to starts 0, 1, 1, 2 puts the element just before the 2. The element is moved
// from last, after its times have been read.
void SequenceCore::Place(Element element) {
  // Stable: among equal start times, insertion order decides.
  const auto at = std::upper_bound(_elements.begin(), _elements.end(), element.start,
                                   [](float start, const Element& e) { return start < e.start; });
  _duration = std::max(_duration, element.end);
  _lastInsertTime = element.start;
  _elements.insert(at, std::move(element));
}

bool SequenceCore::Insert(float atTime, const std::shared_ptr<TweenCore>& tween) {
  if (!CanEdit("Insert") || !Accepts(tween)) return false;
  if (tween->IsInfinite()) {
    Log::Warning("A tween that loops forever can't sit in a sequence; it plays its loop once there.");
    // Must come before SpanTime() below, which needs a finite number of loops to give the element
    // a usable end.
    tween->SetLoops(1, LoopType::Restart);
  }
  tween->MarkNested();
  Element element;
  element.tween = tween;
  // Negative, infinite and NaN times all become 0; a NaN start would break the sorted order that
  // Place relies on.
  element.start = std::isfinite(atTime) ? std::max(0.0f, atTime) : 0.0f;
  element.end = element.start + tween->SpanTime();
  Place(std::move(element));
  return true;
}

// Spans of 1 and then 2 seconds land at 0 to 1 and 1 to 3; a Join after that starts at 1.
bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
  return Insert(_duration, tween);
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
  return Insert(_lastInsertTime, tween);
}

bool SequenceCore::AppendInterval(float seconds) {
  if (!CanEdit("AppendInterval")) return false;
  // Join after an interval starts together with it: with a duration of 2 and an interval of 1,
  // Join places at 2 and Append at 3. The interval itself leaves no element.
  _lastInsertTime = _duration;
  if (std::isfinite(seconds) && seconds > 0.0f) _duration += seconds;
  return true;
}

bool SequenceCore::PrependInterval(float seconds) {
  if (!CanEdit("PrependInterval")) return false;
  if (!std::isfinite(seconds) || seconds <= 0.0f) return true;
  // Shifting every element by the same amount keeps the list sorted.
  for (Element& e : _elements) {
    e.start += seconds;
    e.end += seconds;
  }
  _duration += seconds;
  _lastInsertTime += seconds;
  return true;
}

bool SequenceCore::InsertCallback(float atTime, std::function<void()> callback) {
  if (!CanEdit("InsertCallback")) return false;
  Element element;
  element.callback.Set(std::move(callback));
  element.start = std::isfinite(atTime) ? std::max(0.0f, atTime) : 0.0f;
  element.end = element.start;
  Place(std::move(element));
  return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) {
  return InsertCallback(_duration, std::move(callback));
}

void SequenceCore::Apply(int loop, float loopTime) {
  if (TargetGone()) {
    Kill(false);
    return;
  }
  // Overshooting eases are held at the ends: progress 1.1 on a 4 second timeline gives 4, not 4.4.
  const float time = std::clamp(Progress(loop, loopTime) * _duration, 0.0f, _duration);
  MoveTo(time);
}

void SequenceCore::MoveTo(float time) {
  const float from = _time;
  _time = time;
  const bool forward = time >= from;
  const float low = std::min(from, time);
  const float high = std::max(from, time);
  const bool silent = MovingSilently();
  // The element list can't change once playing, so indices stay valid across callbacks.
  const std::size_t count = _elements.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Going back visits the latest element first, so where children share a value the earliest one
    // writes last.
    Element& e = _elements[forward ? i : count - 1 - i];
    if (!e.tween) {
      // Both ends of the range count, so a callback at 1 is in reach of the step 0 to 1 and again
      // of 1 to 2; `fired` keeps it to one call per pass.
      if (!silent && !e.fired && e.start >= low && e.start <= high) {
        e.fired = true;
        e.callback.Invoke();
        // The callback may have killed this sequence, in which case the rest must not play.
        if (!IsActive()) return;
      }
      continue;
    }
    TweenCore& child = *e.tween;
    if (!child.IsActive()) continue;
    if (forward) {
      if (time < e.start) continue;  // not reached: it must not read its start value yet
      if (time >= e.end) {
        // Also covers a child that a long step jumps over entirely: it still runs through to its
        // end.
        if (!child.IsComplete()) child.Advance(Forever);
      } else {
        const float local = time - e.start;
        const float position = child.Position();
        // The IsStarted test lets a child begin at local time 0, where there is no distance to
        // advance yet.
        if (local > position || !child.IsStarted()) child.Advance(local - position);
      }
    } else {
      // For a child from 1 to 3, going back to 2 gives local time 1, and going back to 0.5 gives
      // 0.
      const float local = std::clamp(time - e.start, 0.0f, e.end - e.start);
      if (local < child.Position()) child.GoBackTo(local, silent);
    }
    if (!IsActive()) return;
  }
}

void SequenceCore::OnLoopStart(int /*loop*/) {
  // A Yoyo loop turns round where it is, so it needs no rewind, only the reset below.
  if (_loopType != LoopType::Yoyo) {
    // Restart: rewind every child to its start, latest first so the earliest start value wins.
    const bool wasSilent = MovingSilently();
    SetMovingSilently(true);
    MoveTo(0.0f);
    // Puts back the earlier value rather than false, since the rewind may run inside a move that
    // is already silent.
    SetMovingSilently(wasSilent);
    if (!IsActive()) return;
  }
  ResetPass();
}

void SequenceCore::ResetPass() {
  for (Element& e : _elements) {
    e.fired = false;
    if (e.tween) e.tween->BeginPass();
  }
}

void SequenceCore::KillChildren(bool abandon) {
  // Hold the children: a child's OnKill may drop the last outside handle to anything.
  const std::size_t count = _elements.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenCore> child = _elements[i].tween;
    if (!child) continue;
    if (abandon) {
      child->Abandon();
    } else {
      child->Kill(false);
    }
  }
}

void SequenceCore::ReleaseCallbacks() {
  TweenCore::ReleaseCallbacks();
  // Timeline callbacks live in the elements, so they are released in addition to those of
  // TweenCore.
  for (Element& e : _elements) e.callback.Release();
}

// Collects from this sequence first and then from its children, so tweens held inside the timeline
// are asked too.
void SequenceCore::CollectTargeted(const ObjectControl* control, std::vector<std::shared_ptr<TweenCore>>& out) {
  TweenCore::CollectTargeted(control, out);
  for (Element& e : _elements) {
    if (e.tween) e.tween->CollectTargeted(control, out);
  }
}

}  // namespace Engine
