/*
 * Holds the shared steps of a melee strike: perceive colliders into a fixed buffer, take them out
 * one at a time, filter their healths, compute a randomised offset and place a pooled effect.
 * Prepare has to run first, because until then the buffers have no slots and Perceive returns 0.
 * The query works on raw pointers, which are moved at once into weak handles, so a target
 * destroyed halfway through a strike reads as empty.
 */
#include "game/Gameplay/WeaponSystems/MeleeHits.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Vision/Vision.h"
#include "game/Gameplay/WeaponSystems/TransformReferences.h"
#include "game/Infrastructure/Services/ObjectPool/IObjectPool.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::WeaponSystems::MeleeHits {

using Infrastructure::Services::ObjectPool::IObjectPool;

int HealthOffset(int damage, Engine::Random& random) {
  // The absolute value keeps the range valid for negative damage too. Damage 25 gives a spread of
  // 2, a roll from -2 to 1 and an offset from -27 to -24; damage 9 gives a spread of 0 and exactly
  // -9.
  const int spread = std::abs(damage) / 10;
  const int roll = spread > 0 ? random.Next(-spread, spread) : 0;
  return roll - damage;
}

IObjectPool* FindObjectPool() {
  return Infrastructure::Services::ServiceContext::TryGet<IObjectPool>();
}

void SpawnHitEffect(IObjectPool* pool, Engine::Collider& perceivedObject, Engine::ParticleSystem* effect) {
  if (!effect || !pool) return;
  // The pools are keyed by the template's particle-system component, not by its object.
  Engine::GameObject* pooled = pool->GetPooledObject(effect->GetInstanceID());
  if (!pooled) return;
  Engine::ParticleSystem* particles = pooled->GetComponentInChildren<Engine::ParticleSystem>(true);
  if (!particles) return;

  Engine::GameObject* target = perceivedObject.gameObject();
  glm::vec3 point = target->transform()->position();
  if (const auto* references = target->GetComponent<TransformReferences>()) {
    if (const Engine::Transform* spawn = references->damageParticleSpawnTransform.Get()) point = spawn->position();
  }
  // The copy is moved before it is activated, so it does not show up at the place of its previous
  // use.
  pooled->transform()->SetPosition(point);
  particles->Play();
  pooled->SetActive(true);
}

// The search starts at the collider's object and goes down through its children. Callers skip the
// target on null, so it gets no damage and no effect.
Gameplay::Health::Health* HurtableHealth(Engine::Collider& target) {
  auto* health = target.gameObject()->GetComponentInChildren<Gameplay::Health::Health>();
  if (!health || !health->isActiveAndEnabled() || health->GetCurrentHp() <= 0 || health->IsInvincible()) return nullptr;
  return health;
}

// A negative count is cut to 0 before the cast, which would otherwise turn it into a huge size.
// Both buffers get the same length, so an index valid in one is valid in the other.
void Targets::Prepare(const Gameplay::Vision::Vision* vision) {
  const auto size = static_cast<std::size_t>(std::max(0, vision ? vision->GetSimultaneousPerceivedCount() : 0));
  _query.assign(size, nullptr);
  _refs.assign(size, nullptr);
  _random.SetSeed(static_cast<std::uint64_t>(Engine::Random::Global().Next(0, 2147483647)));
  _pool = FindObjectPool();
}

int Targets::Perceive(Gameplay::Vision::Vision* cone, glm::vec3 origin, glm::vec3 forward,
                      std::span<const Common::ConstantsAndEnums::LayerController::Layers> layers) {
  if (!cone || _query.empty()) return 0;
  const int kept =
      cone->GetPerceivedObjects(origin, forward, Common::ConstantsAndEnums::LayerController::CombineLayers(layers),
                                std::span<Engine::Collider*>(_query));
  // Raw pointers are cleared as they are moved, so none outlives this call. With 8 slots and 3
  // colliders seen, handles 0 to 2 are overwritten and the others stay as they were.
  for (int i = 0; i < kept; ++i) {
    _refs[static_cast<std::size_t>(i)].Reset(_query[static_cast<std::size_t>(i)]);
    _query[static_cast<std::size_t>(i)] = nullptr;
  }
  return kept;
}

// The index is not checked, so it must lie between 0 and Size() - 1. Emptying the slot means that
// a second take of the same index returns an empty handle.
Engine::Ref<Engine::Collider> Targets::Take(int i) {
  Engine::Ref<Engine::Collider> target = _refs[static_cast<std::size_t>(i)];
  _refs[static_cast<std::size_t>(i)].Reset();
  return target;
}

// A negative start clears the whole buffer, and a start at or past the end clears nothing.
void Targets::ClearFrom(int i) {
  for (std::size_t j = static_cast<std::size_t>(std::max(0, i)); j < _refs.size(); ++j) _refs[j].Reset();
}

void Targets::SpawnEffect(Engine::Collider& target, Engine::ParticleSystem* effect) {
  if (!effect) return;
  // Looks again if Prepare found no pool, so one registered later is still picked up.
  if (!_pool) _pool = FindObjectPool();
  SpawnHitEffect(_pool, target, effect);
}

}  // namespace Gameplay::WeaponSystems::MeleeHits
