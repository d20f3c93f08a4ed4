#pragma once
// Advances the animators and legacy animations of one world, once per frame in
// FramePhase::AfterUpdate, in the order they were enabled. Made and plugged into the world when the
// first of them is enabled there; it goes with the world. Components add themselves in OnEnable
// and leave in OnDisable (and, as a safety net, when they are destroyed).
//
// Safe against what the calls it triggers may do: components enabled during a pass wait for the
// next frame, components disabled or destroyed during it are skipped, and the list is compacted
// once the pass is over.
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Animation;
class Animator;
class World;

class AnimationSystem {
public:
  explicit AnimationSystem(World& world);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // The world's system, made on first use.
  [[nodiscard]] static std::shared_ptr<AnimationSystem> For(World& world);

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Add(Animation& animation);
  void Remove(Animation& animation);

  // One frame: animators by the scaled or the real delta (their update mode), then animations.
  void Update(float scaledDelta, float unscaledDelta);

  [[nodiscard]] std::size_t AnimatorCount() const noexcept;
  [[nodiscard]] std::size_t AnimationCount() const noexcept;

private:
  template <class T>
  static void Compact(std::vector<T*>& list, bool& dirty);

  // Raw pointers are safe here: every entry leaves (is set to null) before its component goes.
  std::vector<Animator*> _animators;
  std::vector<Animation*> _animations;
  bool _animatorsDirty = false;
  bool _animationsDirty = false;
  bool _updating = false;
};

}  // namespace Engine
