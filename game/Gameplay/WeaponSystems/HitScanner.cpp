#include "game/Gameplay/WeaponSystems/HitScanner.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/WeaponSystems/TransformReferences.h"
#include "game/Gameplay/WeaponSystems/Weapon.h"
#include "game/Gameplay/WeaponSystems/WeaponAmplifier.h"
#include "game/Gameplay/WeaponSystems/WeaponSlot.h"

namespace Gameplay::WeaponSystems {

using Common::ConstantsAndEnums::MyHapticTypes;
using Common::ConstantsAndEnums::TargetType;

namespace {

// The horizontal unit vector of v, or zero when v is vertical.
glm::vec3 Horizontal(glm::vec3 v) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 0.0f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void HitScanner::Start() {
  // At Start, not Awake: children are not yet active in the hierarchy when their parent wakes.
  if (!weaponAmplifier) weaponAmplifier = GetComponentInChildren<WeaponAmplifier>();
  const std::size_t size = static_cast<std::size_t>(std::max(0, vision.perceivedObjectsCount));
  _perceivedObjects.assign(size, nullptr);
  _perceivedRefs.assign(size, nullptr);
  _random.SetSeed(static_cast<std::uint64_t>(Engine::Random::Global().Next(0, 2147483647)));
}

int HitScanner::LayerMask() const noexcept {
  std::int32_t mask = 0;
  for (auto layer : layersToHit) mask |= static_cast<std::int32_t>(layer);
  return mask;
}

int HitScanner::Perceive(const StrikeVision& cone) {
  const int capacity = std::clamp(cone.perceivedObjectsCount, 0, BufferSize());
  if (capacity == 0) return 0;
  const Engine::Transform* originTransform = visionOrigin ? visionOrigin.Get() : transform();
  const glm::vec3 origin = originTransform->position();
  const glm::vec3 forward = Horizontal(transform()->forward());

  const std::span<Engine::Collider*> window(_perceivedObjects.data(), static_cast<std::size_t>(capacity));
  const int found = Engine::Physics::OverlapSphereNonAlloc(origin, cone.visionRadius, window, LayerMask());
  int kept = 0;
  for (int i = 0; i < found; ++i) {
    Engine::Collider* collider = window[static_cast<std::size_t>(i)];
    window[static_cast<std::size_t>(i)] = nullptr;
    const glm::vec3 toCollider = Horizontal(collider->bounds().center - origin);
    if (glm::dot(toCollider, forward) > cone.visionAngle) window[static_cast<std::size_t>(kept++)] = collider;
  }
  for (int i = 0; i < kept; ++i) {
    _perceivedRefs[static_cast<std::size_t>(i)].Reset(_perceivedObjects[static_cast<std::size_t>(i)]);
    _perceivedObjects[static_cast<std::size_t>(i)] = nullptr;
  }
  return kept;
}

void HitScanner::HitInSight() {
  const int count = Perceive(vision);
  DamagePerceivedTargets(count, weaponSlot.Get());
}

void HitScanner::HitInKickSight() {
  const int count = Perceive(visionKick);
  onKick.Invoke();
  DamagePerceivedTargets(count, weaponSlot.Get());
}

void HitScanner::Hit360() {
  const int count = Perceive(vision360);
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
    if (hitAuthor == TargetType::Player) OnHaptic.Invoke(MyHapticTypes::LightImpact);
  }
}

void HitScanner::DealDamage(int damage, bool isIgnoringArmor, const Weapon& weapon,
                            Gameplay::Health::Health& health) {
  const int spread = std::abs(damage) / 10;
  const int roll = spread > 0 ? _random.Next(-spread, spread) : 0;
  const float chance = weaponAmplifier ? weaponAmplifier->CriticalChanceAmplification(weapon.criticalChance.Value())
                                       : weapon.criticalChance.Value();
  health.AddHealth(roll - damage, authorRootTransform.Get(), chance / 100.0f, isIgnoringArmor);
}

void HitScanner::ApplyAttackVFX(Engine::Collider& perceivedObject, const Weapon& weapon) {
  TrySpawnDamageParticle(perceivedObject, weapon.damageParticle.Get());
}

void HitScanner::TrySpawnDamageParticle(Engine::Collider& perceivedObject, Engine::ParticleSystem* damageParticle) {
  if (!damageParticle) return;
  Engine::GameObject* target = perceivedObject.gameObject();
  glm::vec3 point = target->transform()->position();
  if (const auto* references = target->GetComponent<TransformReferences>()) {
    if (const Engine::Transform* spawn = references->damageParticleSpawnTransform.Get()) point = spawn->position();
  }
  OnDamageParticle.Invoke(damageParticle, point);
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
