#include "game/Gameplay/WeaponSystems/MeleeHits.h"

#include <cstdlib>

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Gameplay/WeaponSystems/TransformReferences.h"
#include "game/Infrastructure/Services/ObjectPool/IObjectPool.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::WeaponSystems::MeleeHits {

using Infrastructure::Services::ObjectPool::IObjectPool;

int HealthOffset(int damage, Engine::Random& random) {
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
  pooled->transform()->SetPosition(point);
  particles->Play();
  pooled->SetActive(true);
}

}  // namespace Gameplay::WeaponSystems::MeleeHits
