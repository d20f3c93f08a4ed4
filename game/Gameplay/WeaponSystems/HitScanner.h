#pragma once
// Resolves a melee strike at the impact frame of an attack animation: everything with a health on
// the target layers inside the strike's cone takes the hand weapon's damage at once, with a small
// random spread and the current amplification. Chopping, mining, fighting and kicking all go
// through here; a tree is just another health on another layer.
//
// A hit effect is a free copy from the object pool, keyed by the instance id of the effect
// template's particle system; with none free the hit lands without an effect. The player's
// strikes give one light haptic per damaged target.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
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
class WeaponAmplifier;
class WeaponSlot;

class HitScanner final : public Engine::Behaviour {
public:
  // ---- content
  Common::ConstantsAndEnums::TargetType hitAuthor = Common::ConstantsAndEnums::TargetType::None;  // Player: haptics
  Engine::Ref<Engine::Transform> authorRootTransform;  // the damage author handed to each health
  Engine::Ref<Gameplay::Vision::Vision> vision;        // forward strike; its count sizes the shared buffer
  Engine::Ref<Gameplay::Vision::Vision> visionKick;    // counts above vision's are cut to the buffer
  Engine::Ref<Gameplay::Vision::Vision> vision360;
  Engine::Ref<Engine::Transform> visionOrigin;   // its position; the direction is this object's forward
  Engine::Ref<WeaponSlot> weaponSlot;            // the hand slot
  Engine::Ref<WeaponAmplifier> weaponAmplifier;  // looked up in children at Start when not set
  Engine::CallbackList onHit;                    // the 360-degree strike, before any damage
  Engine::CallbackList onKick;                   // the kick, before any damage
  std::vector<Common::ConstantsAndEnums::LayerController::Layers> layersToHit;

  // ---- strikes (animation events)
  void HitInSight();
  void HitInKickSight();
  void Hit360();

  // Damages the first `damagedCount` perceived colliders with the slot's weapon; an empty slot
  // stops at the first target that has a health.
  void DamagePerceivedTargets(int damagedCount, WeaponSlot* slot);
  // Takes |damage| / 10 of random spread either way (one less upwards).
  void DealDamage(int damage, bool isIgnoringArmor, const Weapon& weapon, Gameplay::Health::Health& health);
  void ApplyAttackVFX(Engine::Collider& perceivedObject, const Weapon& weapon);
  // A free pooled copy of the effect, placed at the target (or its marked spawn point), played
  // and activated; nothing without an effect, a pool service or a free copy.
  void TrySpawnDamageParticle(Engine::Collider& perceivedObject, Engine::ParticleSystem* damageParticle);

  // The mask of layersToHit.
  [[nodiscard]] int LayerMask() const noexcept;
  [[nodiscard]] int BufferSize() const noexcept { return _targets.Size(); }

  static void Reflect(Engine::TypeBuilder<HitScanner>& t);

protected:
  void Start() override;

private:
  // Fills the front of the buffer with what `cone` sees; returns the count.
  [[nodiscard]] int Perceive(Gameplay::Vision::Vision* cone);

  MeleeHits::Targets _targets;  // sized for `vision` at Start
};

}  // namespace Gameplay::WeaponSystems
