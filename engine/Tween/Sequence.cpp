/*
 * Passes each timeline edit on to the shared SequenceCore and returns the same handle, so that
 * calls can be chained. The core does all checking and placing.
 */
#include "engine/Tween/Sequence.h"

#include "engine/Tween/SequenceCore.h"

namespace Engine {

Sequence::Sequence(std::shared_ptr<SequenceCore> core) noexcept : Tween(std::move(core)) {}

// The unchecked cast relies on `_core` holding a SequenceCore, the type the constructor takes. An
// empty handle gives null, and edits on it do nothing.
SequenceCore* Sequence::Timeline() const noexcept {
  return static_cast<SequenceCore*>(_core.get());
}

// The core's bool result is dropped here and in the other edits, so a refused one shows only in
// the log.
Sequence& Sequence::Append(const Tween& tween) {
  if (auto* timeline = Timeline()) timeline->Append(tween.Core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto* timeline = Timeline()) timeline->Join(tween.Core());
  return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
  if (auto* timeline = Timeline()) timeline->Insert(atTime, tween.Core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* timeline = Timeline()) timeline->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* timeline = Timeline()) timeline->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* timeline = Timeline()) timeline->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (auto* timeline = Timeline()) timeline->InsertCallback(atTime, std::move(callback));
  return *this;
}

}  // namespace Engine
