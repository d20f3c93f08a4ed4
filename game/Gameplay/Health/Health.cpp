/*
 * Applies signed offsets to the hit points and tells listeners what came of them. Both entries
 * follow one path: work out the offset, let ApplyOffset clamp the new value, then let AfterChange
 * run the reaction, the death, the save and the update event in that order. Listeners therefore
 * already see the lowered hit points. Start must run first, since it loads or resets the maximum
 * that the clamp and the percentages use.
 */
#include "game/Gameplay/Health/Health.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/Animation/Animation.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Store/Prefs.h"
#include "game/Common/ConstantsAndEnums/Constants.h"
#include "game/Common/DataStructures/NumberVariables/NumberConversions.h"
#include "game/Gameplay/Health/Armor.h"
#include "game/Infrastructure/PlayerProgress/PrefsKeys.h"

namespace Gameplay::Health {

namespace {

using Common::DataStructures::NumberVariables::RoundHalfToEvenToInt;

// Brings a 64-bit result back into int range, so doubling a huge hit stops at the limit and keeps
// its sign.
[[nodiscard]] int SaturateToInt(std::int64_t value) noexcept {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

Health::Health() : _random(Engine::Random::kDefaultSeed) {}
Health::~Health() = default;

// ---- changes

void Health::AddHealth(int healthOffset, Engine::Transform* author, float criticalChanceValue, bool isIgnoringArmor) {
  if (!enabled()) return;
  int offset = healthOffset;
  // Armour comes before the critical doubling: a hit of -5 with 3 points subtracted becomes -2,
  // and a critical then makes it -4.
  if (offset < 0 && !isIgnoringArmor && armor) offset = armor->ReduceIncomingDamage(offset);

  // The draw is taken on every call, so the sequence does not depend on the offsets.
  const bool critical = CriticalHit(criticalChanceValue) && std::abs(static_cast<std::int64_t>(offset)) != 1;
  // Only an offset of exactly 1 or -1 is exempt, so a positive offset can be doubled as well: 10
  // becomes 20.
  if (critical) offset = SaturateToInt(static_cast<std::int64_t>(offset) * 2);

  ApplyOffset(offset);
  AfterChange(offset, author, critical);
}

void Health::AddHealthByPercentage(float healthOffsetPercentage, Engine::Transform* author) {
  if (!enabled()) return;
  // Taken from the maximum, not the current value: with a maximum of 10, 0.25 gives 2.5, which
  // rounds to 2.
  const int offset = RoundHalfToEvenToInt(static_cast<double>(_maxHp) * static_cast<double>(healthOffsetPercentage));
  ApplyOffset(offset);
  AfterChange(offset, author, false);
}

// The maximum stays cached until the next call, so a change in the formula's result has no effect
// before then.
void Health::ResetHealth() {
  _maxHp = maxHealth.GetIntValue();
  _currentHp = _maxHp;
  if (_currentHp > 0) _deathAnnounced = false;
  OnUpdateHealth.Invoke();
}

// ---- queries

bool Health::CriticalHit(float criticalChanceValue) {
  return IsCriticalDraw(_random.NextDouble(), criticalChanceValue);
}

// Kept apart from the generator, so the rule can be evaluated for a chosen draw.
bool Health::IsCriticalDraw(double draw, float criticalChanceValue) noexcept {
  return draw + static_cast<double>(Common::ConstantsAndEnums::Constants::EPS) <
         static_cast<double>(criticalChanceValue);
}

// ---- lifecycle

void Health::Start() {
  if (IsPlayer())
    LoadPlayerHealth();
  else
    ResetHealth();
  // 0..2147483646: the engine's generator decides, so a seeded run repeats its critical hits.
  _random.SetSeed(static_cast<std::uint64_t>(Engine::Random::Global().Next()));
}

// When only the component is disabled and its object stays active, the flag is left for the window
// routine to clear.
void Health::OnDisable() {
  // Deactivation stops the window routine before it can clear the flag; a pooled or revived
  // object must not come back invincible for good.
  if (!gameObject()->activeInHierarchy()) _invincible = false;
  OnDisabled.Invoke();
}

// ---- private

void Health::LoadPlayerHealth() {
  // Must come first, because the maximum is the fallback for a missing stored value. Listeners get
  // two updates: one at full health, one with the loaded value.
  ResetHealth();
  const int stored =
      Engine::Prefs::Store().GetInt(Infrastructure::PlayerProgress::PrefsKeys::CurrentHpKey(targetType), _maxHp);
  // A dead or new player starts full; a stored value above the maximum is kept as it is.
  _currentHp = stored <= 0 ? _maxHp : stored;
  if (_currentHp > 0) _deathAnnounced = false;
  OnUpdateHealth.Invoke();
}

// A hit of -10 on 3 points ends at 0. Hit points loaded above the maximum drop to it at the next
// change: 150 of 100 with -10 gives 100. The inner max keeps the clamp's bounds in order if the
// maximum is negative.
void Health::ApplyOffset(int offset) noexcept {
  const std::int64_t next = static_cast<std::int64_t>(_currentHp) + offset;
  _currentHp = static_cast<int>(std::clamp<std::int64_t>(next, 0, std::max(_maxHp, 0)));
  if (_currentHp > 0) _deathAnnounced = false;
}

bool Health::CanReact(int offset, Engine::Transform* author) const noexcept {
  return !_invincible && offset < 0 && !externalInvincibility && author != nullptr && !author->IsDestroyed();
}

void Health::AfterChange(int offset, Engine::Transform* author, bool critical) {
  // Listeners may destroy the author on the way: ask the handle before announcing the killer.
  const Engine::Ref<Engine::Transform> authorRef(author && !author->IsDestroyed() ? author : nullptr);
  if (CanReact(offset, author)) SufferDamage(author, offset, critical);
  // The flag stops further damage at 0 from announcing the same death again.
  if (offset < 0 && _currentHp <= 0 && !_deathAnnounced) AnnounceDeath(authorRef);
  // Saved after the listeners have run, so hit points they changed are what gets stored.
  SaveIfPlayer();
  OnUpdateHealth.Invoke();
}

void Health::SufferDamage(Engine::Transform* author, int offset, bool critical) {
  OnSufferDamage.Invoke(author);
  onDamaged.Invoke();
  RestartHitAnimations();
  // The absolute value is taken in 64 bits because the lowest int has no positive counterpart.
  OnDamagePopup.Invoke(SaturateToInt(std::abs(static_cast<std::int64_t>(offset))), critical);
  StartCoroutine(InvincibilityWindow(invincibilityAfterHitInSeconds.Value()));
}

void Health::AnnounceDeath(const Engine::Ref<Engine::Transform>& author) {
  // Set before the events, so a listener that deals more damage cannot announce this death twice.
  _deathAnnounced = true;
  OnZeroHealth.Invoke();
  onDeath.Invoke();
  if (author) OnKilledBy.Invoke(author.Get());
}

void Health::RestartHitAnimations() {
  for (const Engine::Ref<Engine::Animation>& animation : hitAnimations) {
    if (!animation) continue;
    animation->Stop();
    animation->Play();
  }
}

// While the flag is set CanReact refuses new reactions, so hits inside the window do not prolong
// it.
Engine::Routine Health::InvincibilityWindow(float seconds) {
  _invincible = true;
  co_await Engine::WaitForSeconds(seconds);
  _invincible = false;
}

void Health::SaveIfPlayer() const {
  if (!IsPlayer()) return;
  Engine::Prefs::Store().SetInt(Infrastructure::PlayerProgress::PrefsKeys::CurrentHpKey(targetType), _currentHp);
}

void Health::Reflect(Engine::TypeBuilder<Health>& t) {
  t.Base<Engine::Behaviour>()
      .Field("onDamaged", &Health::onDamaged)
      .Field("onDeath", &Health::onDeath)
      .Field("maxHealth", &Health::maxHealth)
      .Field("targetType", &Health::targetType)
      .Field("armor", &Health::armor)
      .Field("invincibilityAfterHitInSeconds", &Health::invincibilityAfterHitInSeconds)
      .NonNegative()
      .Field("hitAnimations", &Health::hitAnimations)
      .Method("ResetHealth", &Health::ResetHealth)
      .Method("UpdateHealth", &Health::UpdateHealth);
}

}  // namespace Gameplay::Health

ENGINE_REGISTER_TYPE(Gameplay::Health::Health, "Health")
