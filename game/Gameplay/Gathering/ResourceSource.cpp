/*
 * Breaks a source once when its health reports zero and runs the sequence its companions depend
 * on. While enabled it listens to OnZeroHealth; the first report that passes the checks in
 * BreakResourceSource makes the colliders triggers, starts the animation and the puff, and then
 * announces the destruction. The separate steps are reflected too, and calling one directly
 * bypasses the broken flag.
 */
#include "game/Gameplay/Gathering/ResourceSource.h"

#include <fmt/format.h>

#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Gathering/AResourceAnimator.h"
#include "game/Gameplay/Gathering/AResourceParticles.h"
#include "game/Gameplay/Health/Health.h"

namespace Gameplay::Gathering {

void ResourceSource::OnEnable() {
  // Subscribed long before anything targets the source, so on a killing blow the source has
  // broken (and left the gathering list) before any re-targeting listener runs.
  if (health) _zeroHealth = health->OnZeroHealth.Subscribe([this] { BreakResourceSource(); });
}

void ResourceSource::OnDisable() {
  _zeroHealth.Reset();
}

void ResourceSource::BreakResourceSource() {
  // Health announces zero on every reaction at 0 hit points; a source breaks only the first time.
  if (_broken) return;
  // Checked before _broken is set, so a source without a particle spawner stays unbroken and logs
  // the error again on the next attempt.
  if (!resourceParticleSpawner) {
    Engine::Log::Error("ResourceSource on '" + gameObject()->name() +
                       "' has no resourceParticleSpawner and cannot break; give its template one");
    return;
  }
  // Set before any event is raised, so a listener that calls back into this method returns at the
  // first check.
  _broken = true;
  _zeroHealth.Reset();
  Engine::Log::Debug([&] {
    const glm::vec3 at = transform()->position();
    return fmt::format("Source broken: {} ({}) at ({:.2f}, {:.2f}, {:.2f})", gameObject()->name(),
                       Engine::EnumToString(resourceType), at.x, at.y, at.z);
  });
  // The effects come first because a DestroyResource listener may act at once: pickups with no
  // spawn delay are thrown when the colliders are already triggers.
  PredestroyResourceEffects();
  DestroyEvent();
}

void ResourceSource::PredestroyResourceEffects() {
  MakeCollidersTriggersEvent();
  ResourceDestroyAnimation();
  ResourcePuffAnimationDelayed();
}

void ResourceSource::DestroyEvent() {
  // Code subscribers are called before the designer-wired list.
  DestroyResource.Invoke();
  destroyed.Invoke();
}

void ResourceSource::MakeCollidersTriggersEvent() {
  MakeCollidersTriggers.Invoke();
}

void ResourceSource::ResourceDestroyAnimation() {
  if (resourceAnimator) resourceAnimator->Animate();
}

void ResourceSource::ResourcePuffAnimationDelayed() {
  // The routine runs on the source, not on the particle spawner, so the source has to outlast the
  // puff delay.
  if (resourceParticleSpawner) StartCoroutine(resourceParticleSpawner->SpawnParticlesAfterDelay());
}

void ResourceSource::Reflect(Engine::TypeBuilder<ResourceSource>& t) {
  t.Base<Engine::Behaviour>()
      .Field("resourceType", &ResourceSource::resourceType)
      .Field("health", &ResourceSource::health)
      .Field("destroyed", &ResourceSource::destroyed)
      .Field("resourceAnimator", &ResourceSource::resourceAnimator)
      .Field("resourceParticleSpawner", &ResourceSource::resourceParticleSpawner)
      .Method("BreakResourceSource", &ResourceSource::BreakResourceSource)
      .Method("PredestroyResourceEffects", &ResourceSource::PredestroyResourceEffects)
      .Method("DestroyEvent", &ResourceSource::DestroyEvent)
      .Method("MakeCollidersTriggersEvent", &ResourceSource::MakeCollidersTriggersEvent)
      .Method("ResourceDestroyAnimation", &ResourceSource::ResourceDestroyAnimation)
      .Method("ResourcePuffAnimationDelayed", &ResourceSource::ResourcePuffAnimationDelayed);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::ResourceSource, "ResourceSource")
