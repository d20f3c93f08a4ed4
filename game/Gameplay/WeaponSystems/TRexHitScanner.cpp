#include "game/Gameplay/WeaponSystems/TRexHitScanner.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/ParticleSystem.h"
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

void TRexHitScanner::Awake() {
  if (auto* references = eventReferences.Get()) _bite = references->OnBite.Subscribe([this] { HitInSight(); });
}

void TRexHitScanner::Start() {
  const int count = vision ? vision->GetSimultaneousPerceivedCount() : 0;
  const auto size = static_cast<std::size_t>(std::max(0, count));
  _perceivedObjects.assign(size, nullptr);
  _perceivedRefs.assign(size, nullptr);
  _random.SetSeed(static_cast<std::uint64_t>(Engine::Random::Global().Next(0, 2147483647)));
  _objectPool = MeleeHits::FindObjectPool();
}

void TRexHitScanner::OnDestroy() {
  _bite.Reset();
}

int TRexHitScanner::LayerMask() const noexcept {
  std::int32_t mask = 0;
  for (auto layer : layersToHit) mask |= static_cast<std::int32_t>(layer);
  return mask;
}

void TRexHitScanner::HitInSight() {
  Gameplay::Vision::Vision* cone = vision.Get();
  if (!cone || _perceivedObjects.empty()) return;
  const Engine::Transform* originTransform = visionOrigin ? visionOrigin.Get() : transform();
  const int kept = cone->GetPerceivedObjects(originTransform->position(), transform()->forward(), LayerMask(),
                                             std::span<Engine::Collider*>(_perceivedObjects));
  for (int i = 0; i < kept; ++i) {
    _perceivedRefs[static_cast<std::size_t>(i)].Reset(_perceivedObjects[static_cast<std::size_t>(i)]);
    _perceivedObjects[static_cast<std::size_t>(i)] = nullptr;
  }
  DamagePerceivedTargets(kept, weaponSlot.Get());
}

void TRexHitScanner::DamagePerceivedTargets(int damagedCount, WeaponSlot* slot) {
  const int count = std::clamp(damagedCount, 0, static_cast<int>(_perceivedRefs.size()));
  // Read once per strike.
  const Engine::Ref<const Weapon> weaponRef(slot ? slot->equippedWeapon.Get() : nullptr);
  for (int i = 0; i < count; ++i) {
    const Engine::Ref<Engine::Collider> target = _perceivedRefs[static_cast<std::size_t>(i)];
    _perceivedRefs[static_cast<std::size_t>(i)].Reset();
    Engine::Collider* collider = target.Get();
    const Weapon* weapon = weaponRef.Get();
    if (!collider || !weapon) continue;  // keeps clearing the buffer

    Gameplay::Health::Health* health = collider->gameObject()->GetComponentInChildren<Gameplay::Health::Health>();
    if (!health || !health->isActiveAndEnabled() || health->GetCurrentHp() <= 0 || health->IsInvincible()) continue;

    DealDamage(weapon->GetDamage(), weapon->isIgnoringArmor, *weapon, *health);
    if (target && weaponRef) ApplyAttackVFX(*target.Get(), *weaponRef.Get());
    if (hitAuthor == TargetType::Player) Harbinvale::MyVibration::Haptic(MyHapticTypes::LightImpact);
  }
}

void TRexHitScanner::DealDamage(int damage, bool isIgnoringArmor, const Weapon& weapon,
                                Gameplay::Health::Health& health) {
  health.AddHealth(MeleeHits::HealthOffset(damage, _random), authorRootTransform.Get(),
                   weapon.criticalChance.Value() / 100.0f, isIgnoringArmor);
}

void TRexHitScanner::ApplyAttackVFX(Engine::Collider& perceivedObject, const Weapon& weapon) {
  TrySpawnDamageParticle(perceivedObject, weapon.damageParticle.Get());
}

void TRexHitScanner::TrySpawnDamageParticle(Engine::Collider& perceivedObject, Engine::ParticleSystem* damageParticle) {
  if (!damageParticle) return;
  if (!_objectPool) _objectPool = MeleeHits::FindObjectPool();
  MeleeHits::SpawnHitEffect(_objectPool, perceivedObject, damageParticle);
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
