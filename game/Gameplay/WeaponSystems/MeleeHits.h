#pragma once
// What every melee scanner does the same way: what it perceives, the random spread of a hit and
// the pooled hit effect where it lands. HitScanner (the player's and the creatures') and
// TRexHitScanner differ only in which cones they strike with and how they weigh a hit.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/Object.h"
#include "engine/Core/Random.h"
#include "game/Common/ConstantsAndEnums/Layers.h"

namespace Engine {
class Collider;
class ParticleSystem;
}  // namespace Engine
namespace Gameplay::Health {
class Health;
}
namespace Gameplay::Vision {
class Vision;
}
namespace Infrastructure::Services::ObjectPool {
class IObjectPool;
}

namespace Gameplay::WeaponSystems::MeleeHits {

// The signed health offset of one hit of `damage`: with s = |damage| / 10 (integer division), a
// draw r from -s .. s - 1 (0 when s is 0), the offset is r - damage.
[[nodiscard]] int HealthOffset(int damage, Engine::Random& random);

// The running game's object pool; null without a service context or a registered pool.
[[nodiscard]] Infrastructure::Services::ObjectPool::IObjectPool* FindObjectPool();

// A free copy from the pool of `effect` (keyed by the effect's instance id), placed at the
// collider's object or at its TransformReferences spawn point, played and activated. Nothing
// without an effect, a pool, a free copy or a particle system on the copy.
void SpawnHitEffect(Infrastructure::Services::ObjectPool::IObjectPool* pool, Engine::Collider& perceivedObject,
                    Engine::ParticleSystem* effect);

// The health a strike may hurt on a perceived collider's object: active and enabled, above zero
// and not invincible (a health at zero belongs to a target that has already died); else null.
[[nodiscard]] Gameplay::Health::Health* HurtableHealth(Engine::Collider& target);

// The perception buffers, the spread generator and the effect pool one scanner strikes with.
class Targets {
public:
  // Sizes the buffers for `vision`'s simultaneous count (none without a cone), seeds the spread
  // from the engine's generator and finds the pool.
  void Prepare(const Gameplay::Vision::Vision* vision);
  // Fills the front of the buffer with what `cone` sees from `origin` along `forward` on
  // `layers`; returns the count (cut to the buffer).
  int Perceive(Gameplay::Vision::Vision* cone, glm::vec3 origin, glm::vec3 forward,
               std::span<const Common::ConstantsAndEnums::LayerController::Layers> layers);
  // Takes the i-th perceived collider out of the buffer: empty when it was destroyed since (a death
  // reaction may destroy any perceived object while a strike runs).
  [[nodiscard]] Engine::Ref<Engine::Collider> Take(int i);
  void ClearFrom(int i);
  [[nodiscard]] int Size() const noexcept { return static_cast<int>(_refs.size()); }
  // The signed health offset of one hit (HealthOffset with this scanner's generator).
  [[nodiscard]] int Offset(int damage) { return HealthOffset(damage, _random); }
  void SpawnEffect(Engine::Collider& target, Engine::ParticleSystem* effect);

private:
  // Raw pointers for the query, weak handles for the damage loop.
  std::vector<Engine::Collider*> _query;
  std::vector<Engine::Ref<Engine::Collider>> _refs;
  Engine::Random _random{0};  // reseeded from the engine's generator by Prepare
  // From the service container; null when none is registered (no hit effects then).
  Infrastructure::Services::ObjectPool::IObjectPool* _pool = nullptr;
};

}  // namespace Gameplay::WeaponSystems::MeleeHits
