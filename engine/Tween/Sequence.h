#pragma once
// Handle to a sequence: tweens, intervals and callbacks on one timeline, played as one tween
// (loops, delay, ease, pause, kill all apply to the whole). Tweens added to it are driven only by
// the sequence and die with it. Build it in the frame you create it: once it starts playing, or
// once it is nested in another sequence, its timeline is fixed and further edits are refused
// with a logged error. A sequence's duration is the end of its last element; its ease (Linear
// unless set) bends the timeline itself.
#include <functional>
#include <memory>

#include "engine/Tween/Tween.h"

namespace Engine {

class SequenceCore;

class Sequence : public Tween {
public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceCore> core) noexcept;

  // At the current end of the timeline.
  Sequence& Append(const Tween& tween);
  // At the start time of the element added last (tween, interval or callback).
  Sequence& Join(const Tween& tween);
  // At `atTime` seconds; extends the timeline when it ends past the current end.
  Sequence& Insert(float atTime, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Shifts everything already placed later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
  [[nodiscard]] SequenceCore* Timeline() const noexcept;
};

}  // namespace Engine
