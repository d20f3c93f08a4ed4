/*
 * Turns a bite notification into damage: the subscription made in Awake calls HitInSight, which
 * fills the buffer from the cone and passes the count to the damage loop. For each target the loop
 * filters the health, applies the offset, then spawns the effect. Damage can set off reactions
 * that destroy objects, so targets and weapon are held through weak handles and read again after
 * each hit.
 */
#include "game/Gameplay/WeaponSystems/TRexHitScanner.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Gameplay/Enemies/TRex/TRexAttackBiteEvent.h"
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Vision/Vision.h"
#include "game/Gameplay/WeaponSystems/MeleeHits.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"
#include "game/Harbinvale/MyVibration.h"

namespace Gameplay::WeaponSystems {

using Common::ConstantsAndEnums::MyHapticTypes;
using Common::ConstantsAndEnums::TargetType;

// Both links are optional; if either is missing, no subscription is made and a strike happens only
// when HitInSight is called some other way.
void TRexHitScanner::Awake() {
  auto* references = eventReferences.Get();
  if (auto* bite = references ? references->attackEvent.Get() : nullptr)
    _bite = bite->OnTRexBite.Subscribe([this] { HitInSight(); });
}

// A bite that arrives before this point finds an empty buffer and hits nothing.
void TRexHitScanner::Start() {
  _targets.Prepare(vision.Get());
}

// The callback captures this object, so the subscription must end before the object is gone.
void TRexHitScanner::OnDestroy() {
  _bite.Reset();
}

int TRexHitScanner::LayerMask() const noexcept {
  return Common::ConstantsAndEnums::LayerController::CombineLayers(layersToHit);
}

void TRexHitScanner::HitInSight() {
  // Only the position comes from the optional origin. The direction is taken from this object's
  // own transform, so turning the origin does not turn the cone.
  const Engine::Transform* originTransform = visionOrigin ? visionOrigin.Get() : transform();
  const int kept = _targets.Perceive(vision.Get(), originTransform->position(), transform()->forward(), layersToHit);
  DamagePerceivedTargets(kept, weaponSlot.Get());
}

void TRexHitScanner::DamagePerceivedTargets(int damagedCount, WeaponSlot* slot) {
  // Take does not check its index, so a count passed in from elsewhere is limited to the buffer
  // here: with 8 slots, 12 becomes 8 and -1 becomes 0.
  const int count = std::clamp(damagedCount, 0, _targets.Size());
  // Read once per strike.
  const Engine::Ref<const Weapon> weaponRef(slot ? slot->equippedWeapon.Get() : nullptr);
  for (int i = 0; i < count; ++i) {
    // Taking comes before the checks, so the slot is emptied even when the target is then skipped.
    const Engine::Ref<Engine::Collider> target = _targets.Take(i);
    Engine::Collider* collider = target.Get();
    // Read from the handle for each target, because an earlier hit in the same strike may have
    // destroyed the weapon; the remaining targets then take no damage.
    const Weapon* weapon = weaponRef.Get();
    if (!collider || !weapon) continue;  // keeps clearing the buffer
    Gameplay::Health::Health* health = MeleeHits::HurtableHealth(*collider);
    if (!health) continue;

    DealDamage(weapon->GetDamage(), weapon->isIgnoringArmor, *weapon, *health);
    // Both handles are checked again because the damage just dealt may have destroyed the target
    // or the weapon. The effect is then left out, while the haptic below still plays for the
    // player.
    if (target && weaponRef) ApplyAttackVFX(*target.Get(), *weaponRef.Get());
    if (hitAuthor == TargetType::Player) Harbinvale::MyVibration::Haptic(MyHapticTypes::LightImpact);
  }
}

void TRexHitScanner::DealDamage(int damage, bool isIgnoringArmor, const Weapon& weapon,
                                Gameplay::Health::Health& health) {
  // The offset is negative for ordinary damage, so adding it lowers the health: damage 40 adds
  // between -44 and -37. The critical chance is stored in percent and passed as a fraction, so 25
  // becomes 0.25.
  health.AddHealth(_targets.Offset(damage), authorRootTransform.Get(), weapon.criticalChance.Value() / 100.0f,
                   isIgnoringArmor);
}

void TRexHitScanner::ApplyAttackVFX(Engine::Collider& perceivedObject, const Weapon& weapon) {
  TrySpawnDamageParticle(perceivedObject, weapon.damageParticle.Get());
}

void TRexHitScanner::TrySpawnDamageParticle(Engine::Collider& perceivedObject, Engine::ParticleSystem* damageParticle) {
  _targets.SpawnEffect(perceivedObject, damageParticle);
}

void TRexHitScanner::Reflect(Engine::TypeBuilder<TRexHitScanner>& t) {
  t.Base<Engine::Behaviour>()
      .Field("hitAuthor", &TRexHitScanner::hitAuthor)
      .Field("authorRootTransform", &TRexHitScanner::authorRootTransform)
      .Field("vision", &TRexHitScanner::vision)
      .Field("visionOrigin", &TRexHitScanner::visionOrigin)
      .Field("weaponSlot", &TRexHitScanner::weaponSlot)
      .Field("layersToHit", &TRexHitScanner::layersToHit)
      .Field("eventReferences", &TRexHitScanner::eventReferences)
      .Method("HitInSight", &TRexHitScanner::HitInSight);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::TRexHitScanner, "TRexHitScanner")
