#include "engine/Tween/TweenManager.h"

#include "engine/Core/Log.h"
#include "engine/Tween/TweenCore.h"

namespace Engine {

TweenManager::~TweenManager() {
  ++_lockDepth;
  for (std::size_t i = 0; i < _tweens.size(); ++i) _tweens[i]->Abandon();
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  if (_updating) {
    Log::Error("TweenManager::Update called from inside a tween callback; ignored.");
    return;
  }
  _updating = true;
  ++_lockDepth;
  // Only the tweens present now: ones created by callbacks wait for the next update. The list
  // may grow (and move) meanwhile, but never shrinks while locked, so the cores stay alive.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenCore* tween = _tweens[i].get();
    if (!tween->IsPlaying() || tween->IsNested()) continue;
    tween->Advance(tween->UsesUnscaledTime() ? unscaledDelta : scaledDelta);
    if (tween->IsActive() && tween->IsComplete() && tween->AutoKill()) tween->Kill(false);
  }
  _updating = false;
  if (--_lockDepth == 0) Compact();
}

int TweenManager::KillAll(bool complete) {
  ++_lockDepth;
  int killed = 0;
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenCore> tween = _tweens[i];
    if (!tween->IsActive() || tween->IsNested()) continue;
    tween->Kill(complete);
    ++killed;
  }
  if (--_lockDepth == 0) Compact();
  return killed;
}

int TweenManager::Kill(const Ref<Object>& target, bool complete) {
  const ObjectControl* control = target.ControlBlock().get();
  if (!control) return 0;
  std::vector<std::shared_ptr<TweenCore>> found;
  for (const auto& tween : _tweens) {
    if (tween->IsActive() && !tween->IsNested()) tween->CollectTargeted(control, found);
  }
  ++_lockDepth;
  int killed = 0;
  for (const auto& tween : found) {
    if (!tween->IsActive()) continue;  // died with a sequence killed just before
    tween->Kill(complete);
    ++killed;
  }
  if (--_lockDepth == 0) Compact();
  return killed;
}

int TweenManager::ActiveCount() const noexcept {
  int n = 0;
  for (const auto& tween : _tweens) n += tween->IsActive() && !tween->IsNested();
  return n;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  if (tween) _tweens.push_back(std::move(tween));
}

void TweenManager::Compact() {
  // The dropped cores are freed after the list is whole again: freeing runs closure destructors,
  // which are user code. The scratch list is taken out while in use (a destructor may kill tweens
  // and compact again) and put back with its storage, so the steady path does not allocate.
  std::vector<std::shared_ptr<TweenCore>> dropped = std::move(_dropped);
  dropped.clear();
  auto kept = _tweens.begin();
  for (auto& tween : _tweens) {
    if (tween->IsActive() && !tween->IsNested()) {
      *kept++ = std::move(tween);
    } else {
      dropped.push_back(std::move(tween));
    }
  }
  _tweens.erase(kept, _tweens.end());
  dropped.clear();
  if (dropped.capacity() > _dropped.capacity()) _dropped = std::move(dropped);
}

}  // namespace Engine
