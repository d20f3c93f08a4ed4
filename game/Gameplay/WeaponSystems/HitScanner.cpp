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
  const int count = vision ? vision->GetSimultaneousPerceivedCount() : 0;
  const std::size_t size = static_cast<std::size_t>(std::max(0, count));
  _perceivedObjects.assign(size, nullptr);
  _perceivedRefs.assign(size, nullptr);
  _random.SetSeed(static_cast<std::uint64_t>(Engine::Random::Global().Next(0, 2147483647)));
  _objectPool = MeleeHits::FindObjectPool();
}

int HitScanner::LayerMask() const noexcept {
  std::int32_t mask = 0;
  for (auto layer : layersToHit) mask |= static_cast<std::int32_t>(layer);
  return mask;
}

int HitScanner::Perceive(Gameplay::Vision::Vision* cone) {
  if (!cone || _perceivedObjects.empty()) return 0;
  const Engine::Transform* originTransform = visionOrigin ? visionOrigin.Get() : transform();
  const int kept = cone->GetPerceivedObjects(originTransform->position(), transform()->forward(), LayerMask(),
                                             std::span<Engine::Collider*>(_perceivedObjects));
  for (int i = 0; i < kept; ++i) {
    _perceivedRefs[static_cast<std::size_t>(i)].Reset(_perceivedObjects[static_cast<std::size_t>(i)]);
    _perceivedObjects[static_cast<std::size_t>(i)] = nullptr;
  }
  return kept;
}

void HitScanner::HitInSight() {
  const int count = Perceive(vision.Get());
  DamagePerceivedTargets(count, weaponSlot.Get());
}

void HitScanner::HitInKickSight() {
  const int count = Perceive(visionKick.Get());
  onKick.Invoke();
  DamagePerceivedTargets(count, weaponSlot.Get());
}

void HitScanner::Hit360() {
  const int count = Perceive(vision360.Get());
  onHit.Invoke();
  DamagePerceivedTargets(count, weaponSlot.Get());
}

void HitScanner::DamagePerceivedTargets(int damagedCount, WeaponSlot* slot) {
  const int count = std::clamp(damagedCount, 0, static_cast<int>(_perceivedRefs.size()));
  for (int i = 0; i < count; ++i) {
    Engine::Collider* collider = _perceivedRefs[static_cast<std::size_t>(i)].Get();
    _perceivedRefs[static_cast<std::size_t>(i)].Reset();
    if (!collider) continue;  // destroyed by an earlier target's death reaction

    Gameplay::Health::Health* health = collider->gameObject()->GetComponentInChildren<Gameplay::Health::Health>();
    // A disabled health or one at zero belongs to a target that has already died.
    if (!health || !health->isActiveAndEnabled() || health->GetCurrentHp() <= 0 || health->IsInvincible()) continue;

    const Weapon* weapon = slot ? slot->equippedWeapon.Get() : nullptr;
    if (!weapon) {
      for (int j = i + 1; j < count; ++j) _perceivedRefs[static_cast<std::size_t>(j)].Reset();
      return;
    }
    const WeaponAmplifier* amplifier = weaponAmplifier.Get();
    const int damage = weapon->GetDamage() + (amplifier ? amplifier->DamageAmplification() : 0);
    const bool isIgnoringArmor =
        amplifier ? amplifier->ArmorIgnoranceAmplification(weapon->isIgnoringArmor) : weapon->isIgnoringArmor;

    const Engine::Ref<Engine::Collider> target(collider);
    const Engine::Ref<const Weapon> weaponRef(weapon);
    DealDamage(damage, isIgnoringArmor, *weapon, *health);
    // The reaction may have destroyed the target or the weapon.
    if (target && weaponRef) ApplyAttackVFX(*target.Get(), *weaponRef.Get());
    if (hitAuthor == TargetType::Player) Harbinvale::MyVibration::Haptic(MyHapticTypes::LightImpact);
  }
}

void HitScanner::DealDamage(int damage, bool isIgnoringArmor, const Weapon& weapon, Gameplay::Health::Health& health) {
  const float chance = weaponAmplifier ? weaponAmplifier->CriticalChanceAmplification(weapon.criticalChance.Value())
                                       : weapon.criticalChance.Value();
  health.AddHealth(MeleeHits::HealthOffset(damage, _random), authorRootTransform.Get(), chance / 100.0f,
                   isIgnoringArmor);
}

void HitScanner::ApplyAttackVFX(Engine::Collider& perceivedObject, const Weapon& weapon) {
  TrySpawnDamageParticle(perceivedObject, weapon.damageParticle.Get());
}

void HitScanner::TrySpawnDamageParticle(Engine::Collider& perceivedObject, Engine::ParticleSystem* damageParticle) {
  if (!damageParticle) return;
  if (!_objectPool) _objectPool = MeleeHits::FindObjectPool();
  MeleeHits::SpawnHitEffect(_objectPool, perceivedObject, damageParticle);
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
