/*
 * Keeps the enabled animators and animations of a world in two lists and advances them each frame
 * from a callback that For plugs into the world. Each component stores its own index in the list,
 * so leaving needs no search. Remove only nulls the entry, and Compact later closes the gaps and
 * renumbers the slots, which keeps indices stable while Update is walking the lists.
 */
#include "engine/Animation/AnimationSystem.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Animation/Animation.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/World.h"

namespace Engine {
namespace {

// The world holds its system (through the frame callback); this only finds it again. An entry of
// a world that has gone reads as expired.
std::unordered_map<World*, std::weak_ptr<AnimationSystem>>& Systems() {
  static std::unordered_map<World*, std::weak_ptr<AnimationSystem>> systems;
  return systems;
}

}  // namespace

AnimationSystem::AnimationSystem(World& /*world*/) {}

// A slot left at its old value would make Add on another world's system return early, so the
// component would never be advanced there.
AnimationSystem::~AnimationSystem() {
  // Components still listed outlive the world's frame loop only during its teardown.
  for (Animator* a : _animators)
    if (a) a->_systemSlot = -1;
  for (Animation* a : _animations)
    if (a) a->_systemSlot = -1;
}

std::shared_ptr<AnimationSystem> AnimationSystem::For(World& world) {
  auto& systems = Systems();
  // A new world can be allocated at the address of one that has gone; its old entry then fails to
  // lock and a fresh system is made.
  if (auto it = systems.find(&world); it != systems.end())
    if (auto existing = it->second.lock()) return existing;
  std::erase_if(systems, [](const auto& entry) { return entry.second.expired(); });
  auto made = std::make_shared<AnimationSystem>(world);
  World* owner = &world;
  // The copy of `made` in this callback is the lasting owner, as the map holds only a weak
  // pointer. The deltas are read from the world at each call.
  world.AddSystem(FramePhase::AfterUpdate,
                  [made, owner] { made->Update(owner->time().deltaTime, owner->time().unscaledDeltaTime); });
  systems[&world] = made;
  return made;
}

void AnimationSystem::Add(Animator& animator) {
  // A slot of 0 or more means already listed; a second entry would advance the component twice per
  // frame.
  if (animator._systemSlot >= 0) return;
  animator._systemSlot = static_cast<int>(_animators.size());
  _animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  const int slot = animator._systemSlot;
  // The entry must still be this very animator, so a second Remove, as from OnDisable and then the
  // destructor, cannot clear another's place.
  if (slot >= 0 && static_cast<std::size_t>(slot) < _animators.size() &&
      _animators[static_cast<std::size_t>(slot)] == &animator) {
    _animators[static_cast<std::size_t>(slot)] = nullptr;
    _animatorsDirty = true;
  }
  animator._systemSlot = -1;
  // During a pass the gap stays until Update ends, since shifting entries now would make its index
  // loop skip one.
  if (!_updating) Compact(_animators, _animatorsDirty);
}

void AnimationSystem::Add(Animation& animation) {
  if (animation._systemSlot >= 0) return;
  animation._systemSlot = static_cast<int>(_animations.size());
  _animations.push_back(&animation);
}

void AnimationSystem::Remove(Animation& animation) {
  const int slot = animation._systemSlot;
  if (slot >= 0 && static_cast<std::size_t>(slot) < _animations.size() &&
      _animations[static_cast<std::size_t>(slot)] == &animation) {
    _animations[static_cast<std::size_t>(slot)] = nullptr;
    _animationsDirty = true;
  }
  animation._systemSlot = -1;
  if (!_updating) Compact(_animations, _animationsDirty);
}

void AnimationSystem::Update(float scaledDelta, float unscaledDelta) {
  _updating = true;
  // Index loops over the length at the start: components added by a call wait for the next frame.
  const std::size_t animators = _animators.size();
  for (std::size_t i = 0; i < animators; ++i) {
    Animator* a = _animators[i];
    // Null marks an entry removed since the last compaction, perhaps earlier in this same pass.
    // One disabled and enabled again during the pass was appended past the counted length.
    if (!a || !a->HasStarted()) continue;
    a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
  }
  const std::size_t animations = _animations.size();
  for (std::size_t i = 0; i < animations; ++i) {
    Animation* a = _animations[i];
    if (a && a->HasStarted()) a->Advance(scaledDelta);
  }
  _updating = false;
  Compact(_animators, _animatorsDirty);
  Compact(_animations, _animationsDirty);
}

std::size_t AnimationSystem::AnimatorCount() const noexcept {
  return static_cast<std::size_t>(
      std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a != nullptr; }));
}

std::size_t AnimationSystem::AnimationCount() const noexcept {
  return static_cast<std::size_t>(
      std::count_if(_animations.begin(), _animations.end(), [](Animation* a) { return a != nullptr; }));
}

// Order is kept: [A, null, C] becomes [A, C], and the slot of C goes from 2 to 1.
template <class T>
void AnimationSystem::Compact(std::vector<T*>& list, bool& dirty) {
  if (!dirty) return;
  std::erase(list, nullptr);
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->_systemSlot = static_cast<int>(i);
  dirty = false;
}

}  // namespace Engine
