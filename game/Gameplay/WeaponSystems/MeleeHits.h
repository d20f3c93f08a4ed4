#pragma once
// What every melee scanner does the same way: the random spread of a hit and the pooled hit
// effect where it lands.
namespace Engine {
class Collider;
class ParticleSystem;
class Random;
}  // namespace Engine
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

}  // namespace Gameplay::WeaponSystems::MeleeHits
