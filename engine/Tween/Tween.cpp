/*
 * Forwards each call on a handle to the shared TweenCore and turns calls on an empty handle into
 * no-ops or zero results. Setters return the handle itself, so a chain keeps working even when the
 * core is missing or dead. Loops, delay and callbacks are also dropped here once the core is
 * inactive, while the other settings are still written to it.
 */
#include "engine/Tween/Tween.h"

#include "engine/Tween/TweenCore.h"

namespace Engine {

Tween::Tween(std::shared_ptr<TweenCore> core) noexcept : _core(std::move(core)) {}

Tween& Tween::SetEase(Ease ease) {
  if (_core) _core->SetEase(ease);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  // Without the IsActive check, a dead tween that had started would log the core's warning about
  // late changes.
  if (_core && _core->IsActive()) _core->SetLoops(count, type);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (_core && _core->IsActive()) _core->SetDelay(seconds);
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (_core) _core->SetUnscaled(unscaledTime);
  return *this;
}

Tween& Tween::SetTarget(const Ref<Object>& target) {
  if (_core) _core->SetTarget(target);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (_core) _core->SetRelative(relative);
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (_core) _core->SetAutoKill(autoKill);
  return *this;
}

// A dead tween never fires again: dropping the callback at once keeps it from holding captures.
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (_core && _core->IsActive()) _core->SetOnUpdate(std::move(callback));
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (_core && _core->IsActive()) _core->SetOnStepComplete(std::move(callback));
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (_core && _core->IsActive()) _core->SetOnComplete(std::move(callback));
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  // The core goes inactive before it fires OnKill, so a callback set from inside OnKill is
  // dropped.
  if (_core && _core->IsActive()) _core->SetOnKill(std::move(callback));
  return *this;
}

// Control calls run user code that may drop this very handle: work on a local reference.
void Tween::Kill(bool complete) {
  if (auto core = _core) core->Kill(complete);
}

void Tween::Complete() {
  if (auto core = _core) core->Complete();
}

void Tween::Pause() {
  // Only flips a flag and runs no user code, so no local reference is needed here or in Play.
  if (_core) _core->Pause();
}

void Tween::Play() {
  if (_core) _core->Play();
}

void Tween::Restart() {
  if (auto core = _core) core->Restart();
}

bool Tween::IsActive() const noexcept {
  return _core && _core->IsActive();
}

bool Tween::IsPlaying() const noexcept {
  return _core && _core->IsPlaying();
}

bool Tween::IsComplete() const noexcept {
  // IsActive is not asked, so the answer outlives the kill that follows completion; a tween killed
  // midway reports false.
  return _core && _core->IsComplete();
}

float Tween::Elapsed(bool includeLoops) const noexcept {
  return _core ? _core->Elapsed(includeLoops) : 0.0f;
}

float Tween::Duration(bool includeLoops) const noexcept {
  // The delay is not counted: three loops of 2 s give 6, whatever the delay.
  return _core ? _core->Duration(includeLoops) : 0.0f;
}

int Tween::CompletedLoops() const noexcept {
  return _core ? _core->CompletedLoops() : 0;
}

}  // namespace Engine
