#pragma once
// The T-Rex's bite: at its bite notification everything with a health on the target layers inside
// its cone takes the jaw weapon's damage, with the usual random spread and the weapon's own
// critical chance and armour piercing (no amplification).
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Gameplay/WeaponSystems/MeleeHits.h"

namespace Engine {
class Collider;
class ParticleSystem;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Enemies::TRex {
class TRexEventReferences;
}
namespace Gameplay::Health {
class Health;
}
namespace Gameplay::Vision {
class Vision;
}
namespace Infrastructure::Services::ObjectPool {
class IObjectPool;
}

namespace Gameplay::WeaponSystems {

class Weapon;
class WeaponSlot;

class TRexHitScanner final : public Engine::Behaviour {
public:
  Common::ConstantsAndEnums::TargetType hitAuthor = Common::ConstantsAndEnums::TargetType::TRex;  // Player: haptics
  Engine::Ref<Engine::Transform> authorRootTransform;
  Engine::Ref<Gameplay::Vision::Vision> vision;  // its count sizes the buffer at Start
  Engine::Ref<Engine::Transform> visionOrigin;   // its position; the direction is this object's forward
  Engine::Ref<WeaponSlot> weaponSlot;
  std::vector<Common::ConstantsAndEnums::LayerController::Layers> layersToHit;
  // HitInSight listens to its bite from Awake until destruction.
  Engine::Ref<Gameplay::Enemies::TRex::TRexEventReferences> eventReferences;

  void HitInSight();
  // An empty slot deals nothing.
  void DamagePerceivedTargets(int damagedCount, WeaponSlot* slot);
  void DealDamage(int damage, bool isIgnoringArmor, const Weapon& weapon, Gameplay::Health::Health& health);
  void ApplyAttackVFX(Engine::Collider& perceivedObject, const Weapon& weapon);
  void TrySpawnDamageParticle(Engine::Collider& perceivedObject, Engine::ParticleSystem* damageParticle);

  [[nodiscard]] int LayerMask() const noexcept;

  static void Reflect(Engine::TypeBuilder<TRexHitScanner>& t);

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  MeleeHits::Targets _targets;  // sized for `vision` at Start
  Engine::Subscription _bite;
};

}  // namespace Gameplay::WeaponSystems
