/*
 * Builds tween cores, hands them to the current manager and returns handles to them. Each public
 * factory moves its arguments into a new core, which passes through Adopt: that first makes sure
 * the current world has a system to advance the manager, then adds the core. The manager is looked
 * up afresh on each add and on each frame, so SetManager redirects both. The current-manager
 * pointer and the list of registered worlds are shared by all callers and have no lock.
 */
#include "engine/Tween/Tweens.h"

#include <memory>
#include <utility>

#include "engine/Core/World.h"
#include "engine/Tween/PathTweener.h"
#include "engine/Tween/PunchTweener.h"
#include "engine/Tween/SequenceCore.h"
#include "engine/Tween/TweenManager.h"
#include "engine/Tween/Tweener.h"

namespace Engine::Tweens {
namespace {

// Null means the built-in manager is in use. The pointer does not own its target.
TweenManager* g_current = nullptr;

// A function-local static is built on first use, so a tween started during static initialisation
// still finds a constructed manager.
TweenManager& BuiltIn() {
  static TweenManager manager;
  return manager;
}

// The tweens advance once a frame in every world they were started in, as that world's tween
// system (after its after-update systems, before LateUpdate). The system holds the token, so a
// world that goes takes its entry with it and a new one at the same address registers afresh.
void RegisterWithCurrentWorld() {
  // With no current world the core is still added to the manager, but no system is registered
  // until a later start finds a world.
  World* world = World::Current();
  if (!world) return;
  static std::vector<std::pair<const World*, std::weak_ptr<const int>>> registered;
  for (const auto& [owner, token] : registered)
    if (owner == world && !token.expired()) return;
  // Expired entries are dropped only when a world registers, which keeps the list from growing
  // with each world that has gone.
  std::erase_if(registered, [](const auto& entry) { return entry.second.expired(); });
  auto token = std::make_shared<const int>(0);
  // The lambda's copy of the token is the lasting owner: the local one ends with this function and
  // the list holds a weak_ptr.
  world->AddSystem(FramePhase::Tweens,
                   [world, token] { Manager().Update(world->time().deltaTime, world->time().unscaledDeltaTime); });
  registered.emplace_back(world, std::move(token));
}

void Adopt(const std::shared_ptr<TweenCore>& core) {
  RegisterWithCurrentWorld();
  Manager().Add(core);
}

Tween Start(std::shared_ptr<TweenCore> core) {
  Adopt(core);
  return Tween(std::move(core));
}

// T can be deduced because the public overloads have already turned their arguments into
// std::function; a bare lambda would not match.
template <class T>
Tween StartTo(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
  return Start(std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), endValue, duration));
}

// UseFrom must run before the core is adopted: it reads the getter for the end, then sets the
// start. A value of 5 with fromValue 0 jumps to 0 and runs back to 5. With an empty getter,
// fromValue serves as both ends.
template <class T>
Tween StartFrom(std::function<T()> getter, std::function<void(T)> setter, T fromValue, float duration) {
  auto core = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), fromValue, duration);
  core->UseFrom(fromValue);
  return Start(std::move(core));
}

}  // namespace

TweenManager& Manager() {
  return g_current ? *g_current : BuiltIn();
}

// The result is never null, even when the built-in manager was in use, so it can be passed back
// later to restore the earlier state.
TweenManager* SetManager(TweenManager* manager) {
  TweenManager* previous = &Manager();
  g_current = manager;
  return previous;
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
  return StartTo(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 endValue, float duration) {
  return StartTo(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 endValue, float duration) {
  return StartTo(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 endValue, float duration) {
  return StartTo(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat endValue, float duration) {
  return StartTo(std::move(getter), std::move(setter), endValue, duration);
}

Tween From(std::function<float()> getter, std::function<void(float)> setter, float fromValue, float duration) {
  return StartFrom(std::move(getter), std::move(setter), fromValue, duration);
}
Tween From(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 fromValue,
           float duration) {
  return StartFrom(std::move(getter), std::move(setter), fromValue, duration);
}
Tween From(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 fromValue,
           float duration) {
  return StartFrom(std::move(getter), std::move(setter), fromValue, duration);
}
Tween From(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 fromValue,
           float duration) {
  return StartFrom(std::move(getter), std::move(setter), fromValue, duration);
}
Tween From(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat fromValue,
           float duration) {
  return StartFrom(std::move(getter), std::move(setter), fromValue, duration);
}

Tween Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 punch, float duration,
            int vibrato, float elasticity) {
  return Start(
      std::make_shared<PunchTweener>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity));
}

Tween Path(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, std::vector<glm::vec3> points,
           float duration) {
  return Start(std::make_shared<PathTweener>(std::move(getter), std::move(setter), std::move(points), duration));
}

Sequence NewSequence() {
  auto core = std::make_shared<SequenceCore>();
  Adopt(core);
  return Sequence(std::move(core));
}

}  // namespace Engine::Tweens
