/*
 * Turns a strike into damage. Each of the three Hit methods looks through its own cone and leaves
 * the colliders it finds in _targets; DamagePerceivedTargets then takes them one by one and works
 * out damage, armour and critical chance from the slot's weapon and an optional amplifier.
 * DealDamage passes the result to the target's Health, after which the effect is spawned. Damage
 * can set off reactions that destroy objects, so targets and weapon are held by handles and tested
 * again.
 */
#include "game/Gameplay/WeaponSystems/HitScanner.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Vision/Vision.h"
#include "game/Gameplay/WeaponSystems/MeleeHits.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Gameplay/WeaponSystems/WeaponAmplifier.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"
#include "game/Harbinvale/MyVibration.h"

namespace Gameplay::WeaponSystems {

using Common::ConstantsAndEnums::MyHapticTypes;
using Common::ConstantsAndEnums::TargetType;

void HitScanner::Start() {
  // At Start, not Awake: children are not yet active in the hierarchy when their parent wakes.
  if (!weaponAmplifier) weaponAmplifier = GetComponentInChildren<WeaponAmplifier>();
  _targets.Prepare(vision.Get());
}

int HitScanner::LayerMask() const noexcept {
  return Common::ConstantsAndEnums::LayerController::CombineLayers(layersToHit);
}

// The position comes from visionOrigin when it is set, but the direction is this object's own
// forward, so turning the origin alone does not turn the strike.
int HitScanner::Perceive(Gameplay::Vision::Vision* cone) {
  const Engine::Transform* originTransform = visionOrigin ? visionOrigin.Get() : transform();
  return _targets.Perceive(cone, originTransform->position(), transform()->forward(), layersToHit);
}

void HitScanner::HitInSight() {
  const int count = Perceive(vision.Get());
  DamagePerceivedTargets(count, weaponSlot.Get());
}

void HitScanner::HitInKickSight() {
  const int count = Perceive(visionKick.Get());
  // Targets are chosen before the event and the weapon's numbers are read after it, so a listener
  // that changes those numbers affects this same kick but not whom it hits.
  onKick.Invoke();
  DamagePerceivedTargets(count, weaponSlot.Get());
}

void HitScanner::Hit360() {
  const int count = Perceive(vision360.Get());
  onHit.Invoke();
  DamagePerceivedTargets(count, weaponSlot.Get());
}

void HitScanner::DamagePerceivedTargets(int damagedCount, WeaponSlot* slot) {
  // The count is held to what the store contains: 12 with a size of 8 handles 8, and a negative
  // count handles none.
  const int count = std::clamp(damagedCount, 0, _targets.Size());
  for (int i = 0; i < count; ++i) {
    const Engine::Ref<Engine::Collider> target = _targets.Take(i);
    Engine::Collider* collider = target.Get();
    if (!collider) continue;  // destroyed by an earlier target's death reaction
    Gameplay::Health::Health* health = MeleeHits::HurtableHealth(*collider);
    if (!health) continue;

    // Looked up again for each target, since a reaction to the previous hit may have emptied the
    // slot.
    const Weapon* weapon = slot ? slot->equippedWeapon.Get() : nullptr;
    if (!weapon) {
      // Without a weapon the strike ends here. Entry i has already been taken, so the clearing
      // starts at the one after it.
      _targets.ClearFrom(i + 1);
      return;
    }
    const WeaponAmplifier* amplifier = weaponAmplifier.Get();
    // The amplifier adds to the weapon's damage: 10 with an amplification of 5 gives 15, and
    // without an amplifier it stays 10.
    const int damage = weapon->GetDamage() + (amplifier ? amplifier->DamageAmplification() : 0);
    const bool isIgnoringArmor =
        amplifier ? amplifier->ArmorIgnoranceAmplification(weapon->isIgnoringArmor) : weapon->isIgnoringArmor;

    // Made before the damage is dealt, while the weapon is known to exist; the raw pointer could
    // not show afterwards that it is gone.
    const Engine::Ref<const Weapon> weaponRef(weapon);
    DealDamage(damage, isIgnoringArmor, *weapon, *health);
    // The reaction may have destroyed the target or the weapon.
    if (target && weaponRef) ApplyAttackVFX(*target.Get(), *weaponRef.Get());
    // Runs for each target that was dealt damage, so a player's strike on three targets asks for
    // three impacts, even if an effect was skipped.
    if (hitAuthor == TargetType::Player) Harbinvale::MyVibration::Haptic(MyHapticTypes::LightImpact);
  }
}

void HitScanner::DealDamage(int damage, bool isIgnoringArmor, const Weapon& weapon, Gameplay::Health::Health& health) {
  const float chance = weaponAmplifier ? weaponAmplifier->CriticalChanceAmplification(weapon.criticalChance.Value())
                                       : weapon.criticalChance.Value();
  // The critical chance is worked out in percent and handed over as a fraction, so 25 becomes
  // 0.25. The damage passes through Offset to become the change in health.
  health.AddHealth(_targets.Offset(damage), authorRootTransform.Get(), chance / 100.0f, isIgnoringArmor);
}

void HitScanner::ApplyAttackVFX(Engine::Collider& perceivedObject, const Weapon& weapon) {
  TrySpawnDamageParticle(perceivedObject, weapon.damageParticle.Get());
}

void HitScanner::TrySpawnDamageParticle(Engine::Collider& perceivedObject, Engine::ParticleSystem* damageParticle) {
  _targets.SpawnEffect(perceivedObject, damageParticle);
}

void HitScanner::Reflect(Engine::TypeBuilder<HitScanner>& t) {
  t.Base<Engine::Behaviour>()
      .Field("hitAuthor", &HitScanner::hitAuthor)
      .Field("authorRootTransform", &HitScanner::authorRootTransform)
      .Field("vision", &HitScanner::vision)
      .Field("visionKick", &HitScanner::visionKick)
      .Field("vision360", &HitScanner::vision360)
      .Field("visionOrigin", &HitScanner::visionOrigin)
      .Field("weaponSlot", &HitScanner::weaponSlot)
      .Field("weaponAmplifier", &HitScanner::weaponAmplifier)
      .Field("onHit", &HitScanner::onHit)
      .Field("onKick", &HitScanner::onKick)
      .Field("layersToHit", &HitScanner::layersToHit)
      .Method("HitInSight", &HitScanner::HitInSight)
      .Method("HitInKickSight", &HitScanner::HitInKickSight)
      .Method("Hit360", &HitScanner::Hit360);
}

}  // namespace Gameplay::WeaponSystems

ENGINE_REGISTER_TYPE(Gameplay::WeaponSystems::HitScanner, "HitScanner")
