#pragma once
// The state behind a `Sequence`: tweens and callbacks placed on one timeline and driven only by
// it. Elements are kept sorted by start time; moving forward visits them in that order (so a later
// tween on the same value wins and reads its start from the earlier one's end), moving back in
// the reverse order. A callback fires once per pass (per loop, and per direction for Yoyo), even
// when one large step jumps over it. The timeline is fixed once the sequence starts.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween/TweenCore.h"

namespace Engine {

class SequenceCore final : public TweenCore {
public:
  SequenceCore() noexcept;

  // Each returns false (and logs why) when the element was refused.
  bool Append(const std::shared_ptr<TweenCore>& tween);
  bool Join(const std::shared_ptr<TweenCore>& tween);
  bool Insert(float atTime, const std::shared_ptr<TweenCore>& tween);
  bool AppendInterval(float seconds);
  bool PrependInterval(float seconds);
  bool AppendCallback(std::function<void()> callback);
  bool InsertCallback(float atTime, std::function<void()> callback);

  void CollectTargeted(const ObjectControl* control, std::vector<std::shared_ptr<TweenCore>>& out) override;

protected:
  void Apply(int loop, float loopTime) override;
  void OnLoopStart(int loop) override;
  void ResetPass() override;
  void KillChildren(bool abandon) override;
  void ReleaseCallbacks() override;

private:
  struct Element {
    std::shared_ptr<TweenCore> tween;  // empty for a callback
    CallbackSlot callback;
    float start = 0.0f;
    float end = 0.0f;  // start + the tween's span; compared directly so the last element lands exactly
    bool fired = false;
  };

  [[nodiscard]] bool CanEdit(const char* what) const;
  [[nodiscard]] bool Accepts(const std::shared_ptr<TweenCore>& tween) const;
  void Place(Element element);
  // Moves the timeline to `time`, driving children and firing callbacks crossed on the way.
  void MoveTo(float time);

  std::vector<Element> _elements;
  float _time = 0.0f;            // timeline position of the last move
  float _lastInsertTime = 0.0f;  // where Join places the next tween
};

}  // namespace Engine
