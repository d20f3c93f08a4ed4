#pragma once
// A tween of one value of an engine object, through its getter and setter, bound to the object.
#include "engine/Core/Object.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/Tweens.h"

namespace Engine::Tweens {

// Accessors hold weak handles: the tween is also bound to the object, and a destroyed target is
// never touched even inside the update that notices it.
template <class T, class V, class Get, class Set>
[[nodiscard]] Tween Bound(T& target, V to, float duration, Get get, Set set) {
  Ref<T> ref(&target);
  Tween tween = To<V>([ref, get]() -> V { return ref ? get(*ref.Get()) : V{}; },
                      [ref, set](V v) {
                        if (ref) set(*ref.Get(), v);
                      },
                      to, duration);
  tween.SetTarget(Ref<Object>(&target));
  return tween;
}

}  // namespace Engine::Tweens
