// Health over time on a running world: the after-hit window, external invincibility, death,
// disabling, healing, changes of the maximum, the saved player hit points and hit animations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation/Animation.h"
#include "engine/Core/World.h"
#include "tests/game/Gameplay/Health/HealthTestSupport.h"

namespace HealthTesting {
namespace {

using Strings = std::vector<std::string>;

// ---- the after-hit window

class HealthWindowTest : public HealthFixture {};

// The health starts at 100 with a window of 0.5 s, so two hits of 10 leave 80. Both raise an
// update, but only the first raises the damage events and the popup.
TEST_F(HealthWindowTest, AReactionOpensAWindowInWhichFurtherHitsAreSilent) {
  Health* health = MakeHealth();
  // Attached after MakeHealth, the recorder misses the update raised when the health starts, so
  // the two hits alone make up the count of 2.
  Announcements seen(*health);

  health->AddHealth(-10, attacker, 0.0f, false);
  EXPECT_TRUE(health->IsInvincible());
  world.StepSeconds(0.3f);
  // A caller that ignores IsInvincible still takes hit points, but nothing reacts.
  health->AddHealth(-10, attacker, 0.0f, false);
  EXPECT_EQ(health->GetCurrentHp(), 80);
  EXPECT_EQ(seen.Count("suffer"), 1);
  EXPECT_EQ(seen.popups.size(), 1u);
  EXPECT_EQ(seen.updates, 2);

  // The silent hit did not extend the window: it closes 0.5 s after the first hit.
  world.StepSeconds(0.15f);
  // 0.3 + 0.15 = 0.45 s have passed since the first hit, just short of the end.
  EXPECT_TRUE(health->IsInvincible());
  world.StepSeconds(0.1f);
  // Now 0.55 s have passed. Had the second hit restarted the window, it would run until 0.8 s and
  // this check would fail.
  EXPECT_FALSE(health->IsInvincible());

  health->AddHealth(-10, attacker, 0.0f, false);
  EXPECT_EQ(seen.Count("suffer"), 2);
  EXPECT_TRUE(health->IsInvincible());
}

TEST_F(HealthWindowTest, TheWindowRunsOnScaledTime) {
  Health* health = MakeHealth();
  health->AddHealth(-10, attacker, 0.0f, false);
  // At a time scale of 0 the 2 s stepped here are four times the window's length and still do not
  // use it up. A window on unscaled time would be closed.
  world.time().timeScale = 0.0f;
  world.StepSeconds(2.0f);
  EXPECT_TRUE(health->IsInvincible());
  world.time().timeScale = 1.0f;
  world.StepSeconds(0.6f);
  EXPECT_FALSE(health->IsInvincible());
}

TEST_F(HealthWindowTest, HealingAndPercentageDamageWithoutAuthorOpenNoWindow) {
  Health* health = MakeHealth();
  // The helper passes no author, so it opens no window that could blur the checks below.
  SetHpSilently(*health, 50);
  health->AddHealth(10, attacker, 0.0f, false);
  health->AddHealthByPercentage(-0.1f, nullptr);
  // At this point 50 has gone up to 60 by the heal and back to 50 by the authorless 10% of 100.
  EXPECT_FALSE(health->IsInvincible());
  health->AddHealthByPercentage(-0.1f, attacker);
  // The same 10% with an author does open the window, so the author makes the difference, and 50 -
  // 10 leaves 40.
  EXPECT_TRUE(health->IsInvincible());
  EXPECT_EQ(health->GetCurrentHp(), 40);
}

TEST_F(HealthWindowTest, DeactivationEndsTheWindowSoAReusedObjectIsNotInvincible) {
  Health* health = MakeHealth();
  health->AddHealth(-10, attacker, 0.0f, false);
  ASSERT_TRUE(health->IsInvincible());
  // No time is stepped between the hit and the check, so only the deactivation can have ended the
  // window.
  health->gameObject()->SetActive(false);
  health->gameObject()->SetActive(true);
  EXPECT_FALSE(health->IsInvincible());
}

TEST_F(HealthWindowTest, DisablingTheComponentAloneKeepsTheWindowRunningToItsEnd) {
  Health* health = MakeHealth();
  health->AddHealth(-10, attacker, 0.0f, false);
  // Unlike deactivating the object, switching off the component leaves the window open. It then
  // runs out by time alone, while the component is still disabled.
  health->SetEnabled(false);
  EXPECT_TRUE(health->IsInvincible());
  world.StepSeconds(0.6f);
  EXPECT_FALSE(health->IsInvincible());
}

// ---- external invincibility

class HealthExternalInvincibilityTest : public HealthFixture {};

TEST_F(HealthExternalInvincibilityTest, HitsLowerHitPointsWithoutAReactionAndZeroIsStillADeath) {
  Health* health = MakeHealth();
  Announcements seen(*health);
  health->externalInvincibility = true;
  EXPECT_TRUE(health->IsInvincible());

  // This hit has an author and no window is open, so without the flag it would cause a reaction.
  // The flag silences the reaction but not the loss of hit points or the update.
  health->AddHealth(-40, attacker, 0.0f, false);
  EXPECT_EQ(health->GetCurrentHp(), 60);
  EXPECT_TRUE(seen.order.empty());
  EXPECT_EQ(seen.updates, 1);

  // No reaction and no window behind the flag, but hit points at 0 are a death.
  health->AddHealth(-500, attacker, 0.0f, false);
  EXPECT_EQ(seen.order, (Strings{"zero", "onDeath", "killed"}));
  // Nothing has stepped the world since the two hits, so a window opened by either of them would
  // show as soon as the flag is cleared.
  health->externalInvincibility = false;
  EXPECT_FALSE(health->IsInvincible());
  // This blow falls with the flag off and the hit points already at 0. The count stays at 1
  // because a death is announced on the fall to 0, not for each hit at 0.
  health->AddHealth(-1, attacker, 0.0f, false);
  EXPECT_EQ(seen.Count("zero"), 1);
}

// ---- death

class HealthDeathTest : public HealthFixture {};

TEST_F(HealthDeathTest, ALethalHitAnnouncesEachStepOnceInOrder) {
  Health* health = MakeHealth();
  // With 5 hit points left, a hit of 10 is lethal and also a normal reaction, so the damage events
  // come first and the death events follow.
  SetHpSilently(*health, 5);
  Announcements seen(*health);

  health->AddHealth(-10, attacker, 0.0f, false);
  EXPECT_EQ(seen.order, (Strings{"suffer", "onDamaged", "popup", "zero", "onDeath", "killed"}));
  ASSERT_EQ(seen.killers.size(), 1u);
  EXPECT_EQ(seen.killers[0], attacker);

  // Further blows inside the window announce nothing more.
  health->AddHealth(-10, attacker, 0.0f, false);
  health->AddHealthByPercentage(-0.5f, attacker);
  // 0.3 s is still inside the 0.5 s window opened by the lethal hit.
  world.StepSeconds(0.3f);
  health->AddHealth(-10, attacker, 0.0f, false);
  EXPECT_EQ(seen.Count("zero"), 1);
  EXPECT_EQ(seen.Count("onDeath"), 1);
  EXPECT_EQ(seen.Count("killed"), 1);
  EXPECT_EQ(health->GetCurrentHp(), 0);
}

TEST_F(HealthDeathTest, AnOwnerThatDisablesTheHealthAtZeroHearsOfTheDeathOnlyOnce) {
  Health* health = MakeHealth();
  Announcements seen(*health);
  // The owner reacts in the middle of the killing blow, while AddHealth is still running. The
  // checks below compare counts and not the order, so they do not depend on where "disabled" falls
  // among the other words.
  Engine::Subscription owner = health->OnZeroHealth.Subscribe([health] { health->SetEnabled(false); });

  health->AddHealth(-500, attacker, 0.0f, false);
  // A full second takes the window out of play, so the later calls are refused because the health
  // is disabled.
  world.StepSeconds(1.0f);
  health->AddHealth(-10, attacker, 0.0f, false);
  health->AddHealthByPercentage(-1.0f, attacker);
  // If it were accepted, this heal would bring the health from 0 back to 100, so the final 0
  // covers heals as well as damage.
  health->AddHealthByPercentage(1.0f, attacker);

  EXPECT_EQ(seen.Count("zero"), 1);
  EXPECT_EQ(seen.Count("disabled"), 1);
  EXPECT_EQ(health->GetCurrentHp(), 0);
  // The killing blow still completes its announcement after the owner switched it off.
  EXPECT_EQ(seen.Count("killed"), 1);
}

TEST_F(HealthDeathTest, EveryWayDownToZeroIsOneDeathAndAHealthAboveZeroCanDieAgain) {
  // A dinosaur's owner disables its health at death, a tree breaks once, the player unsubscribes:
  // each relies on hearing of the death, whichever change brought the hit points to 0.
  struct Way {
    const char* name;
    bool inWindow;  // a reaction opened the after-hit window first
    bool byPercentage;
    bool withAuthor;
    Strings expected;
  };
  // Two rules shape the expected lists: the damage words appear only when the blow causes a
  // reaction, and "killed" appears only when there is an author to name.
  const Way ways[] = {
      {"a reaction", false, false, true, {"suffer", "onDamaged", "popup", "zero", "onDeath", "killed"}},
      {"a hit inside the window", true, false, true, {"zero", "onDeath", "killed"}},
      {"a percentage inside the window", true, true, true, {"zero", "onDeath", "killed"}},
      {"damage without an author", false, false, false, {"zero", "onDeath"}},
      {"a percentage without an author", false, true, false, {"zero", "onDeath"}},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Health* health = MakeHealth();
    // This hit leaves 90 hit points and lands before the recorder is attached, so its own "suffer"
    // and popup stay out of the compared order.
    if (way.inWindow) health->AddHealth(-10, attacker, 0.0f, false);
    ASSERT_EQ(health->IsInvincible(), way.inWindow);
    Announcements seen(*health);
    Engine::Transform* author = way.withAuthor ? attacker : nullptr;
    // Both forms take more than is left or exactly all of it: -1.0 is the whole maximum of 100,
    // and -500 exceeds it. The result is clamped at 0 either way.
    auto lethal = [&] {
      if (way.byPercentage)
        health->AddHealthByPercentage(-1.0f, author);
      else
        health->AddHealth(-500, author, 0.0f, false);
    };
    lethal();
    EXPECT_EQ(health->GetCurrentHp(), 0);
    EXPECT_EQ(seen.order, way.expected);

    // More blows at 0, inside the window and after it, are no second death.
    lethal();
    // Past 0.5 s the window is closed, so the next blow is tested against the hit points being 0
    // and not against the window.
    world.StepSeconds(0.6f);
    health->AddHealth(-1, attacker, 0.0f, false);
    health->AddHealthByPercentage(-0.5f, nullptr);
    EXPECT_EQ(seen.Count("zero"), 1);
    EXPECT_EQ(seen.Count("onDeath"), 1);

    // Healed (or reset) above 0, the next fall is a new death.
    health->AddHealthByPercentage(0.1f, nullptr);
    // The heal gave 10% of 100, so the health stands at 10. Waiting again makes the repeated fall
    // happen outside the window, which is why only "zero" is counted here and the order is not
    // compared again.
    world.StepSeconds(0.6f);
    lethal();
    EXPECT_EQ(seen.Count("zero"), 2);
    // The reset lifts the health from 0 to its maximum of 100, which allows a third death.
    health->ResetHealth();
    world.StepSeconds(0.6f);
    lethal();
    EXPECT_EQ(seen.Count("zero"), 3);
    Engine::DestroyImmediate(health->gameObject());
  }
}

TEST_F(HealthDeathTest, AKillerDestroyedByADeathListenerIsNotAnnounced) {
  Health* health = MakeHealth();
  Announcements seen(*health);
  // "zero" is announced before "killed", so a listener can remove the killer between the two. The
  // death still goes on to onDeath, and only the step that would hand out the killer is left out.
  // `attacker` must not be used after this hit.
  Engine::Subscription destroyer =
      health->OnZeroHealth.Subscribe([this] { Engine::DestroyImmediate(attacker->gameObject()); });
  health->AddHealth(-500, attacker, 0.0f, false);
  EXPECT_EQ(seen.Count("zero"), 1);
  EXPECT_EQ(seen.Count("onDeath"), 1);
  EXPECT_EQ(seen.Count("killed"), 0);
}

// ---- disabled

class HealthDisabledTest : public HealthFixture {};

TEST_F(HealthDisabledTest, ADisabledHealthIgnoresEveryChangeAndSaysItWasDisabled) {
  Health* health = MakeHealth(TargetType::Player);
  SetHpSilently(*health, 50);
  // Setting the player's hit points to 50 also saved them. Clearing the store makes the HasKey
  // check below tell whether a disabled health writes.
  store.DeleteAll();
  Announcements seen(*health);

  health->SetEnabled(false);
  EXPECT_EQ(seen.order, (Strings{"disabled"}));
  health->AddHealth(-10, attacker, 1.0f, false);
  health->AddHealth(10, attacker, 0.0f, false);
  health->AddHealthByPercentage(-0.5f, attacker);
  EXPECT_EQ(health->GetCurrentHp(), 50);
  EXPECT_EQ(seen.updates, 0);
  EXPECT_FALSE(store.HasKey("PlayerCurrentHp"));

  // The refused changes are not kept for later: after enabling, one hit of 10 takes 50 to 40.
  health->SetEnabled(true);
  health->AddHealth(-10, attacker, 0.0f, false);
  EXPECT_EQ(health->GetCurrentHp(), 40);
}

// ---- healing by a fraction of the maximum

struct PercentCase {
  float max;
  int startHp;
  // The fraction is taken of the maximum and not of the current hit points: 0.25 of 14 is 3.5,
  // which rounds to 4 and lifts 2 to 6.
  float fraction;
  int expectedHp;
};

class HealthPercentageTest : public HealthFixture {};

TEST_F(HealthPercentageTest, AFractionOfTheMaximumRoundsHalvesToEvenAndClamps) {
  // The change is rounded before it is added. In the first row 2.5 becomes 2 and 5 + 2 = 7, while
  // rounding the sum 7.5 to even would give 8.
  const PercentCase cases[] = {
      {10.0f, 5, 0.25f, 7},      // 2.5 -> 2
      {14.0f, 2, 0.25f, 6},      // 3.5 -> 4
      {10.0f, 10, -0.25f, 8},    // -2.5 -> -2
      {28.0f, 28, -0.125f, 24},  // -3.5 -> -4
      {100.0f, 90, 0.5f, 100},   // clipped at the maximum
      {100.0f, 30, -1.5f, 0},    // clipped at 0
      {100.0f, 30, 0.004f, 30},  // 0.4 -> 0
  };
  for (const PercentCase& c : cases) {
    SetMaxFormula(c.max);
    // The formula is read when the health starts, so each row sets the maximum first and then
    // needs a new health.
    Health* health = MakeHealth(TargetType::CreatureSmall, nullptr, 0.0f);
    SetHpSilently(*health, c.startHp);
    health->AddHealthByPercentage(c.fraction, nullptr);
    EXPECT_EQ(health->GetCurrentHp(), c.expectedHp)
        << "max " << c.max << " start " << c.startHp << " by " << c.fraction;
  }
}

TEST_F(HealthPercentageTest, PercentageDamageIgnoresArmorAndIsNeverCritical) {
  Health* health = MakeHealth();
  Announcements seen(*health);
  health->AddHealthByPercentage(-0.2f, attacker);
  EXPECT_EQ(health->GetCurrentHp(), 80);
  ASSERT_EQ(seen.popups.size(), 1u);
  // The popup shows the loss as a positive number: 0.2 of 100 is 20, and the flag says it was not
  // critical.
  EXPECT_EQ(seen.popups[0], std::make_pair(20, false));
}

TEST_F(HealthPercentageTest, PlainHealsStopAtTheMaximum) {
  Health* health = MakeHealth();
  SetHpSilently(*health, 95);
  // 95 + 20 would be 115 and is clipped to 100. The second heal checks the same limit from an
  // already full health.
  health->AddHealth(20, nullptr, 0.0f, false);
  EXPECT_EQ(health->GetCurrentHp(), 100);
  health->AddHealth(1, nullptr, 0.0f, false);
  EXPECT_EQ(health->GetCurrentHp(), 100);
}

// ---- the maximum

class HealthMaximumTest : public HealthFixture {};

TEST_F(HealthMaximumTest, ANewMaximumTakesEffectAtTheNextReset) {
  Health* health = MakeHealth();
  Announcements seen(*health);
  SetHpSilently(*health, 60);
  SetMaxFormula(150.0f);  // an upgrade of the player's maximum health, say
  // The heal is clipped at the old maximum: 60 + 200 gives 100, not 150, although the formula
  // already yields 150.
  health->AddHealth(200, nullptr, 0.0f, false);
  EXPECT_EQ(health->GetCurrentHp(), 100);
  EXPECT_EQ(health->GetMaxHp(), 100);

  // The recorder was attached before the hit points were set, so it has counted earlier updates.
  // Only the difference shows that a reset raises exactly one.
  const int updatesBefore = seen.updates;
  health->ResetHealth();
  EXPECT_EQ(health->GetMaxHp(), 150);
  EXPECT_EQ(health->GetCurrentHp(), 150);
  EXPECT_EQ(seen.updates, updatesBefore + 1);

  SetMaxFormula(40.0f);
  // A reset also follows a lower maximum, bringing the hit points down from 150 to 40.
  health->ResetHealth();
  EXPECT_EQ(health->GetCurrentHp(), 40);
}

TEST_F(HealthMaximumTest, TheMaximumRoundsToTheNearestEvenOnHalves) {
  // 12.5 giving 12 rules out rounding halves up, and 13.5 giving 14 rules out cutting off the
  // fraction.
  const std::pair<float, int> cases[] = {{12.5f, 12}, {13.5f, 14}, {12.4f, 12}, {12.6f, 13}};
  for (const auto& [formulaValue, expected] : cases) {
    SetMaxFormula(formulaValue);
    Health* health = MakeHealth();
    EXPECT_EQ(health->GetMaxHp(), expected) << formulaValue;
    EXPECT_EQ(health->GetCurrentHp(), expected) << formulaValue;
  }
}

TEST_F(HealthMaximumTest, StartingFillsTheHealthAndAnnouncesIt) {
  auto* object = Engine::GameObject::Create("Late");
  // While the object is inactive the health cannot start, which leaves time to set the formula and
  // attach the recorder. This way the update raised by the start is caught.
  object->SetActive(false);
  auto* health = object->AddComponent<Health>();
  health->maxHealth.formula.Reset(&maxFormula);
  Announcements seen(*health);
  object->SetActive(true);
  // Activation alone computes nothing. The maximum is still 0 until the first frame runs.
  EXPECT_EQ(health->GetMaxHp(), 0);
  world.Step(kFrame);
  EXPECT_EQ(health->GetMaxHp(), 100);
  EXPECT_EQ(health->GetCurrentHp(), 100);
  EXPECT_EQ(seen.updates, 1);
}

// ---- the player's saved hit points

class HealthPersistenceTest : public HealthFixture {};

TEST_F(HealthPersistenceTest, ThePlayerRestartsWithTheHitPointsItQuitWith) {
  Health* first = MakeHealth(TargetType::Player);
  EXPECT_FALSE(store.HasKey("PlayerCurrentHp"));  // starting does not write
  first->AddHealth(-60, attacker, 0.0f, false);
  world.StepSeconds(0.6f);
  first->AddHealth(-3, nullptr, 0.0f, false);  // silent changes are saved too
  // 100 - 60 - 3 = 37. The fallback of -1 could not be mistaken for a saved value.
  EXPECT_EQ(store.GetInt("PlayerCurrentHp", -1), 37);
  Engine::DestroyImmediate(first->gameObject());

  // The store belongs to the fixture and outlives the first health, so the second one finds the 37
  // when it starts. Its maximum still comes from the formula.
  Health* second = MakeHealth(TargetType::Player);
  EXPECT_EQ(second->GetCurrentHp(), 37);
  EXPECT_EQ(second->GetMaxHp(), 100);
}

TEST_F(HealthPersistenceTest, APlayerWhoDiedOrNeverPlayedStartsFull) {
  Health* fresh = MakeHealth(TargetType::Player);
  EXPECT_EQ(fresh->GetCurrentHp(), 100);
  fresh->AddHealth(-500, attacker, 0.0f, false);
  // Death is saved as a real 0, which the fallback of -1 tells apart from a missing key.
  EXPECT_EQ(store.GetInt("PlayerCurrentHp", -1), 0);

  Health* revived = MakeHealth(TargetType::Player);
  EXPECT_EQ(revived->GetCurrentHp(), 100);

  // A stored value of 0 or below counts as no saved health, so the player starts at the maximum
  // instead of starting dead.
  store.SetInt("PlayerCurrentHp", -7);
  EXPECT_EQ(MakeHealth(TargetType::Player)->GetCurrentHp(), 100);
}

TEST_F(HealthPersistenceTest, AStoredValueAboveTheMaximumIsKept) {
  store.SetInt("PlayerCurrentHp", 120);
  Health* health = MakeHealth(TargetType::Player);
  EXPECT_EQ(health->GetCurrentHp(), 120);
  EXPECT_EQ(health->GetMaxHp(), 100);
  // The next change clamps it back to the maximum.
  health->AddHealth(-1, nullptr, 0.0f, false);
  // 120 - 1 = 119 is still above the maximum, so the result is clipped to 100 and that value is
  // saved.
  EXPECT_EQ(health->GetCurrentHp(), 100);
  EXPECT_EQ(store.GetInt("PlayerCurrentHp", -1), 100);
}

TEST_F(HealthPersistenceTest, ResetHealthDoesNotWriteAndOtherHealthsNeverDo) {
  Health* player = MakeHealth(TargetType::Player);
  player->AddHealth(-30, nullptr, 0.0f, false);
  player->ResetHealth();
  EXPECT_EQ(player->GetCurrentHp(), 100);
  // The store keeps the 70 left by the last change, although the reset has put the player back at
  // 100.
  EXPECT_EQ(store.GetInt("PlayerCurrentHp", -1), 70);

  // The player's entry must go first, or the check after the loop would find it and say nothing
  // about the other types.
  store.DeleteAll();
  for (TargetType other : {TargetType::CreatureSmall, TargetType::TRex, TargetType::EnemyBuilding, TargetType::None}) {
    Health* health = MakeHealth(other);
    health->AddHealth(-30, attacker, 0.0f, false);
    health->AddHealthByPercentage(0.1f, nullptr);
  }
  EXPECT_FALSE(store.HasKey("PlayerCurrentHp"));
  EXPECT_EQ(store.SaveCount(), 0);
}

// ---- hit animations

class HealthHitAnimationTest : public HealthFixture {};

TEST_F(HealthHitAnimationTest, EveryReactionRestartsTheHitAnimationsFromTheBeginning) {
  // A short window of 0.2 s lets hits 0.5 s apart both cause a reaction.
  Health* health = MakeHealth(TargetType::CreatureSmall, nullptr, 0.2f);
  auto* flinch = health->gameObject()->AddComponent<Engine::Animation>();
  // With automatic play off, only a hit can be the reason that the clip runs.
  flinch->playAutomatically = false;
  flinch->clips.push_back({"Flinch", 1.0f, false, 1.0f});
  auto* missing = Engine::GameObject::Create("Gone")->AddComponent<Engine::Animation>();
  health->hitAnimations = {Engine::Ref<Engine::Animation>(flinch), Engine::Ref<Engine::Animation>(missing)};
  // The animation is destroyed after it was put in the list, leaving an entry with no living
  // target. The reaction has to get past it.
  Engine::DestroyImmediate(missing->gameObject());

  health->AddHealth(-1, attacker, 0.0f, false);
  EXPECT_TRUE(flinch->IsPlaying("Flinch"));
  world.StepSeconds(0.5f);
  // The clip must have moved well away from 0 first, otherwise the restart check below would prove
  // nothing.
  ASSERT_GT(flinch->GetTime("Flinch"), 0.3f);

  health->AddHealth(-1, attacker, 0.0f, false);  // window over: reacts
  EXPECT_TRUE(flinch->IsPlaying("Flinch"));
  EXPECT_FLOAT_EQ(flinch->GetTime("Flinch"), 0.0f);

  world.StepSeconds(0.1f);
  // Only 0.1 s of the 0.2 s window has passed, so the next hit must leave this playback time as it
  // is.
  const float time = flinch->GetTime("Flinch");
  health->AddHealth(-1, attacker, 0.0f, false);  // inside the window: no restart
  EXPECT_FLOAT_EQ(flinch->GetTime("Flinch"), time);
}

}  // namespace
}  // namespace HealthTesting
