// What a strike does to what it reaches: the damage spread per target, amplification and armour,
// the targets it skips, an empty hand, hit effects and haptics.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Core/Find.h"
#include "engine/Core/World.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Common/ConstantsAndEnums/MyHapticTypes.h"
#include "game/Gameplay/Health/ArmorSubtracting.h"
#include "game/Gameplay/WeaponSystems/TransformReferences.h"
#include "tests/game/Gameplay/WeaponSystems/HitScannerTestSupport.h"

namespace HitScannerTesting {
namespace {

using Common::ConstantsAndEnums::MyHapticTypes;

class HitScannerDamageTest : public HitScannerFixture {
protected:
  // Strikes `strikes` times, one frame apart, and returns every single loss of every target.
  std::vector<std::vector<int>> LossesOver(const std::vector<Health*>& targets, int strikes) {
    // Outer index is the target, inner index the strike: losses[1][4] is what the second target
    // lost to the fifth strike.
    std::vector<std::vector<int>> losses(targets.size());
    for (int s = 0; s < strikes; ++s) {
      std::vector<int> before;
      // Health is read again before each strike, so an entry is one loss and not a running total.
      // Targets must start with enough health to survive the whole series: 80 strikes of up to 110
      // take as much as 8800.
      for (Health* t : targets) before.push_back(t->GetCurrentHp());
      scanner->HitInSight();
      for (std::size_t i = 0; i < targets.size(); ++i) losses[i].push_back(before[i] - targets[i]->GetCurrentHp());
      world().Step(kFrame);
    }
    return losses;
  }

  std::vector<Health*> ThreeInFront() {
    // At most 20 degrees off the front, where the cosine is about 0.94, and no farther than 2
    // away, so one forward strike reaches all three. The middle one is on the Resource layer.
    std::vector<Health*> targets{AddTarget(Polar(-20.0f, 1.5f)), AddTarget(Polar(0.0f, 2.0f), Layers::Resource),
                                 AddTarget(Polar(20.0f, 1.5f))};
    Settle();
    return targets;
  }
};

// Both bounds are inclusive and cover a single strike on a single target.
struct SpreadCase {
  float damage;
  int minLoss;
  int maxLoss;
};

// The spread is cut to a whole number: 39 gives s = 3, so r runs from -3 to 2 and the loss from 37
// to 42. Below 10 the spread is 0 and the loss is fixed. As r never reaches s, the range extends
// one point further above the damage than below it.
TEST_F(HitScannerDamageTest, EveryTargetDrawsItsOwnSpreadOfATenthEitherWay) {
  // spread s = damage / 10, draw r in -s .. s-1, loss = damage - r.
  const SpreadCase cases[] = {
      {5.0f, 5, 5}, {9.0f, 9, 9}, {10.0f, 10, 11}, {25.0f, 24, 27}, {39.0f, 37, 42}, {100.0f, 91, 110},
  };
  for (const SpreadCase& c : cases) {
    SCOPED_TRACE(c.damage);
    Build();
    damage = c.damage;
    const std::vector<Health*> targets = ThreeInFront();

    // Three targets over 80 strikes give 240 draws. The widest case, 91 to 110, has 20 possible
    // values and the checks below need every one of them to turn up, so cutting the strikes makes
    // a chance failure more likely.
    const auto losses = LossesOver(targets, 80);

    std::set<int> seen;
    bool targetsDiffered = false;
    for (std::size_t s = 0; s < losses[0].size(); ++s) {
      // Compares the targets within one strike. If a strike drew once and shared the result, the
      // three losses would match every time.
      targetsDiffered |= losses[0][s] != losses[1][s] || losses[1][s] != losses[2][s];
      for (const auto& perTarget : losses) seen.insert(perTarget[s]);
    }
    // The set is sorted, so its first element is the smallest loss seen and its last the largest.
    EXPECT_EQ(*seen.begin(), c.minLoss);
    EXPECT_EQ(*seen.rbegin(), c.maxLoss);
    EXPECT_EQ(static_cast<int>(seen.size()), c.maxLoss - c.minLoss + 1);  // every value in between occurs
    // Works both ways: with damage 5 or 9 there is nothing to draw, and the targets must never
    // differ.
    EXPECT_EQ(targetsDiffered, c.minLoss != c.maxLoss);
  }
}

// The On flags decide whether the amplification's value beside them counts; DamageSwitchedOff
// keeps the +10 but expects the plain 24 to 27. When the critical or armour flag is on, the
// amplification's value takes the place of the weapon's own, even if that makes the weapon weaker,
// as in CriticalReplacesNotAdds and AmpRestoresArmor.
struct AmplificationCase {
  const char* name;
  bool damageOn;
  int additionalDamage;
  bool criticalOn;
  float additionalCritical;  // percent
  float weaponCritical;      // percent
  bool armorOn;
  bool ampIgnoresArmor;
  bool weaponIgnoresArmor;
  bool targetArmored;  // subtracts 3
  int minLoss;
  int maxLoss;
};

// The axe deals 25 (loss 24..27 before armour and critical doubling).
// clang-format off
const AmplificationCase kAmplificationCases[] = {
  // name                        dmgOn  +dmg  critOn +crit   wcrit   armOn  ampIgn wIgn   armor  min  max
  {"None",                       false, 0,    false, 0.0f,   0.0f,   false, false, false, false, 24,  27},
  {"RampageAddsTen",             true,  10,   false, 0.0f,   0.0f,   false, false, false, false, 33,  38},
  {"DamageSwitchedOff",          false, 10,   false, 0.0f,   0.0f,   false, false, false, false, 24,  27},
  {"CriticalReplacesWeapons",    false, 0,    true,  100.0f, 0.0f,   false, false, false, false, 48,  54},
  {"HalfCriticalMixesBoth",      false, 0,    true,  50.0f,  0.0f,   false, false, false, false, 24,  54},
  {"CriticalReplacesNotAdds",    false, 0,    true,  0.0f,   100.0f, false, false, false, false, 24,  27},
  {"WeaponCriticalWithoutAmp",   false, 0,    false, 0.0f,   100.0f, false, false, false, false, 48,  54},
  {"ArmorSubtractsThree",        false, 0,    false, 0.0f,   0.0f,   false, false, false, true,  21,  24},
  {"AmpIgnoresArmor",            false, 0,    false, 0.0f,   0.0f,   true,  true,  false, true,  24,  27},
  {"AmpRestoresArmor",           false, 0,    false, 0.0f,   0.0f,   true,  false, true,  true,  21,  24},
  {"WeaponIgnoresArmor",         false, 0,    false, 0.0f,   0.0f,   false, false, true,  true,  24,  27},
};
// clang-format on

TEST_F(HitScannerDamageTest, AmplificationAddsDamageAndReplacesCriticalChanceAndArmourPiercing) {
  // The expected ranges follow from the spread rule. With +10 the damage is 35, s is 3 and the
  // loss 33 to 38. A critical doubles 24 to 27 into 48 to 54. Armour takes 3 off, leaving 21 to
  // 24.
  for (const AmplificationCase& c : kAmplificationCases) {
    SCOPED_TRACE(c.name);
    Build();
    damage = 25.0f;
    WeaponAmplification amplification;
    amplification.damageAmplificationOn = c.damageOn;
    amplification.additionalDamage.constantValue = c.additionalDamage;
    amplification.criticalChanceAmplificationOn = c.criticalOn;
    amplification.additionalCriticalChance = FloatReference::Constant(c.additionalCritical);
    amplification.armorIgnoreAmplificationOn = c.armorOn;
    amplification.isIgnoringArmor = c.ampIgnoresArmor;
    amplifier->amplification = &amplification;
    weapon->criticalChance = FloatReference::Constant(c.weaponCritical);
    weapon->isIgnoringArmor = c.weaponIgnoresArmor;
    Gameplay::Health::ArmorSubtracting armor;
    armor.damageReduce.constantValue = 3;
    Health* target = AddTarget(Polar(0.0f, 1.0f));
    if (c.targetArmored) target->armor = &armor;
    Settle();

    // The rarest extreme is the 24 in HalfCriticalMixesBoth: it needs the lowest of four draws and
    // no critical, one strike in eight, or about seven times in 60.
    const auto losses = LossesOver({target}, 60);

    const auto [low, high] = std::minmax_element(losses[0].begin(), losses[0].end());
    // Only the extremes are compared, because the range may have gaps: at 50 percent critical no
    // loss falls between 28 and 47.
    EXPECT_EQ(*low, c.minLoss);
    EXPECT_EQ(*high, c.maxLoss);
    // The amplification is local to this pass of the loop, so the pointer is cleared before the
    // object goes away.
    amplifier->amplification = nullptr;
  }
}

TEST_F(HitScannerDamageTest, AmplifierIsFoundInTheOwnersChildren) {
  // This test builds its own player and never calls Build, so it installs the preference store
  // itself and takes it out again at the end.
  Engine::Prefs::SetStore(&store);
  auto* player = Engine::GameObject::Create("Player");
  // Kept inactive while the hierarchy is put together, so the scanner cannot start looking for its
  // amplifier before the Buffs child carries one.
  player->SetActive(false);
  auto* own = player->AddComponent<HitScanner>();
  auto* buffs = Engine::GameObject::Create("Buffs");
  buffs->transform()->SetParent(player->transform(), false);
  auto* childAmplifier = buffs->AddComponent<WeaponAmplifier>();
  player->SetActive(true);
  world().Step(kFrame);
  EXPECT_EQ(own->weaponAmplifier.Get(), childAmplifier);
  Engine::Prefs::SetStore(nullptr);
}

TEST_F(HitScannerDamageTest, SkipsTargetsThatCannotBeHurtAndStillHitsTheRest) {
  Build();
  // Everything stands 10 degrees apart from -40 to 40 at the same distance, well inside the
  // forward cone. A target that loses nothing was therefore skipped for its state and not for its
  // place.
  Health* plain = AddTarget(Polar(-40.0f, 1.5f));
  Health* shielded = AddTarget(Polar(-30.0f, 1.5f));
  Health* inWindow = AddTarget(Polar(-20.0f, 1.5f));
  Health* dead = AddTarget(Polar(-10.0f, 1.5f));
  Health* disabled = AddTarget(Polar(0.0f, 1.5f));
  Health* destroyed = AddTarget(Polar(10.0f, 1.5f));
  auto* bare = Engine::GameObject::Create("Rock without health");
  bare->SetLayer(Layers::Resource.index);
  bare->transform()->SetPosition(Polar(20.0f, 1.5f));
  bare->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
  // A health on a child of the collider's object counts.
  auto* trunk = Engine::GameObject::Create("Trunk");
  trunk->SetLayer(Layers::Resource.index);
  trunk->transform()->SetPosition(Polar(30.0f, 1.5f));
  trunk->AddComponent<Engine::SphereCollider>()->SetRadius(0.25f);
  Health* inChild = AddTarget(Polar(30.0f, 1.5f), Layers::Default, "Tree health");
  // AddTarget gives the health a collider of its own. With that one off, only the trunk's collider
  // can be perceived, and the health must be found through it.
  inChild->gameObject()->GetComponent<Engine::SphereCollider>()->SetEnabled(false);
  inChild->transform()->SetParent(trunk->transform());
  Health* last = AddTarget(Polar(40.0f, 1.5f));
  Settle();

  shielded->externalInvincibility = true;
  inWindow->invincibilityAfterHitInSeconds = FloatReference::Constant(1.0f);
  // This hit opens the one-second window, and the strike comes a frame later. The loss of 1
  // expected below is this hit alone.
  inWindow->AddHealth(-1, owner->transform(), 0.0f, false);
  ASSERT_TRUE(inWindow->IsInvincible());
  dead->AddHealthByPercentage(-1.0f, nullptr);
  ASSERT_EQ(dead->GetCurrentHp(), 0);
  disabled->SetEnabled(false);
  Engine::Destroy(destroyed->gameObject());
  std::vector<Engine::Transform*> authors;
  auto subscription = plain->OnSufferDamage.Subscribe([&](Engine::Transform* a) { authors.push_back(a); });
  world().Step(kFrame);  // the destroyed target leaves the world

  scanner->HitInSight();

  // Losses of 9 can be compared exactly because damage 9 is too small to have a spread.
  EXPECT_EQ(Lost(*plain), 9);
  EXPECT_EQ(Lost(*shielded), 0);
  EXPECT_EQ(Lost(*inWindow), 1);
  EXPECT_EQ(dead->GetCurrentHp(), 0);
  EXPECT_EQ(Lost(*disabled), 0);
  EXPECT_EQ(Lost(*inChild), 9);
  EXPECT_EQ(Lost(*last), 9);
  // Only plain is subscribed, so the single entry shows that it was hurt once and that the owner's
  // transform is credited for it.
  EXPECT_EQ(authors, (std::vector<Engine::Transform*>{owner->transform()}));
  // Plain, inChild and last. Skipped targets cause no buzz.
  EXPECT_EQ(haptics.Count(MyHapticTypes::LightImpact), 3);
}

TEST_F(HitScannerDamageTest, ADeathThatDestroysOtherPerceivedTargetsDoesNotDerailTheStrike) {
  Build();
  Health* first = AddTarget(Polar(-20.0f, 1.5f));
  Health* doomed = AddTarget(Polar(0.0f, 1.5f));
  Health* third = AddTarget(Polar(20.0f, 1.5f));
  Settle();
  // Leaves less health than the 9 a strike takes, so the first target dies in the middle of the
  // strike.
  first->AddHealthByPercentage(-static_cast<float>(kMaxHp - 5) / kMaxHp, nullptr);  // 5 hp left
  Engine::GameObject* doomedObject = doomed->gameObject();
  // DestroyImmediate removes the second target during the strike itself, while it is still among
  // the perceived ones. A deferred Destroy would leave it standing until later and would not
  // exercise this case.
  auto subscription = first->OnZeroHealth.Subscribe([&] { Engine::DestroyImmediate(doomedObject); });

  scanner->HitInSight();

  EXPECT_EQ(first->GetCurrentHp(), 0);
  EXPECT_EQ(Lost(*third), 9);
  EXPECT_EQ(haptics.Count(MyHapticTypes::LightImpact), 2);  // the destroyed target took no hit
}

TEST_F(HitScannerDamageTest, AnEmptyHandDealsNothingButTheStrikeStillAnnouncesItself) {
  Build();
  Health* target = AddTarget(Polar(0.0f, 1.0f));
  Settle();
  int kicks = 0;
  int hits = 0;
  scanner->onKick.AddListener([&] { ++kicks; });
  scanner->onHit.AddListener([&] { ++hits; });

  // Two kinds of empty hand are covered: a slot without a weapon for the kick and the strike all
  // around, then no slot at all for the forward strike.
  slot->equippedWeapon = nullptr;
  scanner->HitInKickSight();
  scanner->Hit360();
  scanner->weaponSlot = nullptr;
  scanner->HitInSight();

  // One kick comes from HitInKickSight and one hit from Hit360; HitInSight raises neither event.
  EXPECT_EQ(kicks, 1);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(Lost(*target), 0);
  EXPECT_TRUE(haptics.played.empty());
}

TEST_F(HitScannerDamageTest, PlayerStrikesBuzzOncePerDamagedTargetOthersNever) {
  Build();
  const std::vector<Health*> targets = ThreeInFront();

  scanner->HitInSight();
  EXPECT_EQ(haptics.played, std::vector<MyHapticTypes>(3, MyHapticTypes::LightImpact));

  // From here on the strikes belong to an NPC. The total loss of 18 proves the second strike
  // landed, so the unchanged haptics count is due to the author and not to a miss.
  scanner->hitAuthor = TargetType::NPCHumanoid;
  world().Step(kFrame);
  scanner->HitInSight();
  EXPECT_EQ(haptics.played.size(), 3u);
  EXPECT_EQ(Lost(*targets[0]), 18);
}

// The effects the pool has handed out: its active copies that play, by position.
std::multiset<std::tuple<float, float, float>> PlayingCopies(const std::string& poolName) {
  // A multiset, so two copies at the same point count twice and the order in which objects are
  // found does not matter.
  std::multiset<std::tuple<float, float, float>> points;
  for (Engine::ParticleSystem* particles : Engine::FindObjectsOfType<Engine::ParticleSystem>(true)) {
    const Engine::Transform* parent = particles->transform()->parent();
    // Copies are recognised by a parent named "Pool " plus the template's name. The template
    // itself has no such parent and is left out.
    if (!parent || parent->gameObject()->name() != poolName) continue;
    // Inactive copies are still waiting in the pool and have not been handed out.
    if (!particles->gameObject()->activeSelf()) continue;
    EXPECT_TRUE(particles->isPlaying());
    const glm::vec3 p = particles->transform()->position();
    points.emplace(p.x, p.y, p.z);
  }
  return points;
}

TEST_F(HitScannerDamageTest, HitEffectsComeFromThePoolAtTheTargetOrItsMarkedSpawnPoint) {
  Build();
  auto* effectTemplate = Engine::GameObject::Create("Chips")->AddComponent<Engine::ParticleSystem>();
  // Copies must be played by the scanner, not by enabling.
  effectTemplate->playOnAwake = false;
  effectTemplate->Stop();
  // The pools are keyed by the template's particle system, as the game factory fills them.
  pool->CreatePool(*effectTemplate->gameObject(), 4, effectTemplate->GetInstanceID());
  Health* plain = AddTarget({0.0f, 0.0f, 1.0f});
  Health* marked = AddTarget({1.0f, 0.0f, 2.0f});
  auto* spawnPoint = Engine::GameObject::Create("Chest");
  spawnPoint->transform()->SetParent(marked->transform(), false);
  spawnPoint->transform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
  marked->gameObject()->AddComponent<Gameplay::WeaponSystems::TransformReferences>()->damageParticleSpawnTransform =
      spawnPoint->transform();
  // A marker with nothing set falls back to the target's position.
  Health* unmarked = AddTarget({-1.0f, 0.0f, 2.0f});
  unmarked->gameObject()->AddComponent<Gameplay::WeaponSystems::TransformReferences>();
  Settle();

  weapon->damageParticle = nullptr;
  scanner->HitInSight();
  EXPECT_TRUE(PlayingCopies("Pool Chips").empty());
  EXPECT_EQ(Lost(*plain), 9);  // no effect, the hit still lands

  weapon->damageParticle = effectTemplate;
  world().Step(kFrame);
  scanner->HitInSight();
  const std::multiset<std::tuple<float, float, float>> expected{
      {0.0f, 0.0f, 1.0f}, {1.0f, 1.5f, 2.0f}, {-1.0f, 0.0f, 2.0f}};
  // The marked target stands at (1, 0, 2) and its spawn point 1.5 above it, hence (1, 1.5, 2). The
  // other two effects appear at their targets' own positions. The coordinates are compared
  // exactly, so use values a float holds without rounding.
  EXPECT_EQ(PlayingCopies("Pool Chips"), expected);
  EXPECT_FALSE(effectTemplate->isPlaying());  // the template itself is never used
}

TEST_F(HitScannerDamageTest, WithNoFreePooledEffectTheHitLandsWithoutOne) {
  Build();
  auto* effectTemplate = Engine::GameObject::Create("Sparks")->AddComponent<Engine::ParticleSystem>();
  // Two copies for three targets: one of them has to take its damage without an effect.
  pool->CreatePool(*effectTemplate->gameObject(), 2, effectTemplate->GetInstanceID());
  // A pool filed under the template's object instead of its particle system is not found.
  auto* misfiled = Engine::GameObject::Create("Dust")->AddComponent<Engine::ParticleSystem>();
  pool->CreatePool(*misfiled->gameObject(), 2, misfiled->gameObject()->GetInstanceID());
  const std::vector<Health*> targets = ThreeInFront();

  weapon->damageParticle = effectTemplate;
  scanner->HitInSight();
  EXPECT_EQ(PlayingCopies("Pool Sparks").size(), 2u);
  for (Health* target : targets) EXPECT_EQ(Lost(*target), 9);

  // The lookup uses the particle system's id while this pool is filed under its object's id, so no
  // effect appears, yet the second 9 still lands.
  weapon->damageParticle = misfiled;
  world().Step(kFrame);
  scanner->HitInSight();
  EXPECT_TRUE(PlayingCopies("Pool Dust").empty());
  for (Health* target : targets) EXPECT_EQ(Lost(*target), 18);
}

TEST_F(HitScannerDamageTest, TwoTreesAndAnEnemyInTheConeAllTakeDamageFromOneStrike) {
  Build();
  Health* treeA = AddTarget(Polar(-25.0f, 1.5f), Layers::Resource, "Tree A");
  Health* treeB = AddTarget(Polar(25.0f, 2.0f), Layers::Resource, "Tree B");
  // The enemy stands nearer than either tree and between them, so a strike that stopped at the
  // closest target would leave the trees unhurt.
  Health* enemy = AddTarget(Polar(0.0f, 1.0f), Layers::Enemy, "Raptor");
  Health* behind = AddTarget(Polar(180.0f, 1.0f), Layers::Resource, "Tree behind");
  Settle();
  scanner->HitInSight();
  EXPECT_EQ(Lost(*treeA), 9);
  EXPECT_EQ(Lost(*treeB), 9);
  EXPECT_EQ(Lost(*enemy), 9);
  EXPECT_EQ(Lost(*behind), 0);
  EXPECT_EQ(haptics.Count(MyHapticTypes::LightImpact), 3);
}

TEST_F(HitScannerDamageTest, SpreadDrawsAreSeededFromTheGlobalGeneratorAtStart) {
  // Two scanners started after the same global seed deal the same sequence.
  std::vector<int> runs[2];
  for (auto& run : runs) {
    Build();
    // Damage 100 gives twenty possible losses per strike, so two runs of 20 strikes would hardly
    // match by chance.
    damage = 100.0f;
    Health* target = AddTarget(Polar(0.0f, 1.0f));
    Settle();
    run = LossesOver({target}, 20)[0];
  }
  // The loop sets no seed of its own: matching runs rely on Build leaving the global generator in
  // the same state both times.
  EXPECT_EQ(runs[0], runs[1]);
  // Rules out a match that means nothing because every strike dealt the same loss.
  EXPECT_GT(std::set<int>(runs[0].begin(), runs[0].end()).size(), 1u);
}

}  // namespace
}  // namespace HitScannerTesting
