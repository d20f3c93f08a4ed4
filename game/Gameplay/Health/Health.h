#pragma once
// Hit points of anything that lives: the player, villagers, creatures, the T-Rex, enemy buildings.
// Applies healing and damage (armour, critical doubling, a short invincibility after each hit),
// restarts the hit animations and tells its listeners about changes, damage, death and the killer.
// The player's health (targetType Player) alone keeps its current hit points in the store.
//
// A reaction (damage notifications, animations, the after-hit window) runs only for damage that
// has an author, outside the after-hit window and without external invincibility; any other
// change stands silently. Death is announced once for every time the hit points are brought down
// to 0, whichever change took them there (a reaction, a silent hit inside the window, damage
// without an author): hit scanners skip a health at 0, so a death left unannounced would never
// come and the target would stay listed and targeted. Hit points above 0 again (a heal, a reset,
// a revival) make the next fall to 0 a new death.
#include <vector>

#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Core/Random.h"
#include "game/Common/BalanceScripts/FormulaExtended.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class Animation;
class Routine;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Health {

class Armor;

class Health final : public Engine::Behaviour {
public:
  // A listener of damage and of the killing blow; the argument is the author's root transform.
  using DamagedBy = Engine::Event<Engine::Transform*>::Handler;

  // ---- content
  Engine::CallbackList onDamaged;
  Engine::CallbackList onDeath;
  // Maximum hit points, evaluated and rounded (halves to even) at every ResetHealth.
  Common::BalanceScripts::FormulaExtended maxHealth;
  // Player marks the one health that is saved; the default is deliberately not Player, so a
  // template that forgets to set it cannot overwrite the player's saved hit points.
  Common::ConstantsAndEnums::TargetType targetType = Common::ConstantsAndEnums::TargetType::None;
  Engine::Ref<Armor> armor;
  Common::DataStructures::NumberVariables::FloatReference invincibilityAfterHitInSeconds;
  // Restarted (Stop, then Play) on every reaction.
  std::vector<Engine::Ref<Engine::Animation>> hitAnimations;

  // ---- public state, set by other components (the roaring T-Rex, arena contestants)
  bool externalInvincibility = false;

  // ---- notifications (subscribe; keep the returned Subscription)
  Engine::Event<> OnUpdateHealth;  // after every change
  Engine::Event<> OnZeroHealth;    // the hit points were brought down to 0 (once per fall)
  Engine::Event<> OnDisabled;      // the component was disabled
  Engine::Event<Engine::Transform*> OnSufferDamage;
  Engine::Event<Engine::Transform*> OnKilledBy;  // after OnZeroHealth and onDeath
  // The damage number of a reaction (|offset|, critical or not), for the popup presenters.
  Engine::Event<int, bool> OnDamagePopup;

  Health();
  ~Health() override;

  // ---- changes
  // The one entry for weapon damage and regeneration. `healthOffset` is signed (negative =
  // damage), `author` the attacker's root transform or null, `criticalChanceValue` in 0..1.
  void AddHealth(int healthOffset, Engine::Transform* author, float criticalChanceValue, bool isIgnoringArmor);
  // Changes by a fraction of the maximum (0.25 = a quarter; negative = damage), rounded halves to
  // even; no armour and no critical hit.
  void AddHealthByPercentage(float healthOffsetPercentage, Engine::Transform* author);
  // Full health at the maximum evaluated now; the store is not written.
  void ResetHealth();
  void UpdateHealth() { OnUpdateHealth.Invoke(); }

  // ---- queries
  [[nodiscard]] int GetCurrentHp() const noexcept { return _currentHp; }
  [[nodiscard]] int GetMaxHp() const noexcept { return _maxHp; }
  // After-hit window or external invincibility. Damage dealers skip an invincible target.
  [[nodiscard]] bool IsInvincible() const noexcept { return _invincible || externalInvincibility; }
  [[nodiscard]] bool IsPlayer() const noexcept { return targetType == Common::ConstantsAndEnums::TargetType::Player; }
  // One draw from this health's generator: critical when draw + EPS < chance, so a chance at or
  // below EPS never is.
  [[nodiscard]] bool CriticalHit(float criticalChanceValue);
  // The rule behind CriticalHit for a given draw in [0, 1).
  [[nodiscard]] static bool IsCriticalDraw(double draw, float criticalChanceValue) noexcept;

  static void Reflect(Engine::TypeBuilder<Health>& t);

protected:
  void Start() override;
  void OnDisable() override;

private:
  void LoadPlayerHealth();
  void ApplyOffset(int offset) noexcept;
  [[nodiscard]] bool CanReact(int offset, Engine::Transform* author) const noexcept;
  // The reaction, then (at 0) the death; the common tail of both kinds of change.
  void AfterChange(int offset, Engine::Transform* author, bool critical);
  void SufferDamage(Engine::Transform* author, int offset, bool critical);
  void AnnounceDeath(const Engine::Ref<Engine::Transform>& author);
  void RestartHitAnimations();
  [[nodiscard]] Engine::Routine InvincibilityWindow(float seconds);
  void SaveIfPlayer() const;

  int _currentHp = 0;
  int _maxHp = 0;
  bool _invincible = false;      // the after-hit window
  bool _deathAnnounced = false;  // since the hit points last were above 0
  Engine::Random _random;        // reseeded from the engine's generator at Start
};

}  // namespace Gameplay::Health
