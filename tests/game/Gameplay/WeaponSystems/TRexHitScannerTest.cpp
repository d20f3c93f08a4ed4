// The T-Rex's bite: driven by its bite notification (also from an animation event), the jaw
// weapon's own numbers with the usual spread and no amplification, and no listening once the
// T-Rex is gone.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/World.h"
#include "game/Common/ConstantsAndEnums/MyHapticTypes.h"
#include "game/Gameplay/Enemies/TRex/TRexAttackBiteEvent.h"
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"
#include "game/Gameplay/WeaponSystems/TRexHitScanner.h"
#include "tests/game/Gameplay/WeaponSystems/HitScannerTestSupport.h"

namespace HitScannerTesting {
namespace {

using Common::ConstantsAndEnums::MyHapticTypes;
using Gameplay::Enemies::TRex::TRexEventReferences;
using Gameplay::WeaponSystems::TRexHitScanner;

// Builds a second attacker inside the scanner fixture's world and checks what its bite takes from
// targets placed before it. A bite travels from the announcer on the model child through the event
// references to the scanner, which looks for targets with the fixture's forward vision and strikes
// with the weapon in the jaw slot. Tests call BuildTRex first, add targets with InFront, let the
// world step so that these are live, and only then bite. Damage is read back as the hit points
// lost from the starting maximum.
class TRexHitScannerTest : public HitScannerFixture {
protected:
  // A T-Rex at (0, 0, -10) looking along +Z, its bite notifications on the model child. The
  // player's scanner of the fixture stays out of reach behind it.
  void BuildTRex() {
    // Has to come first: it replaces the world, so objects made earlier would be gone, and it
    // gives the forward vision its default cone of radius 3 and cosine threshold 0.5.
    Build();
    owner->transform()->SetPosition({0.0f, 0.0f, -100.0f});
    trex = Engine::GameObject::Create("TRex");
    trex->SetActive(false);
    trex->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    model = Engine::GameObject::Create("Model");
    model->transform()->SetParent(trex->transform(), false);
    announcer = model->AddComponent<TRexAttackBiteEvent>();
    references = trex->AddComponent<TRexEventReferences>();
    // By now the announcer already hangs below the T-Rex, and the scanner gets these references
    // before the T-Rex is activated.
    references->Initialize();
    auto* jawBone = Engine::GameObject::Create("Jaw");
    jawBone->transform()->SetParent(trex->transform(), false);
    jaw = jawBone->AddComponent<WeaponSlot>();
    auto* teeth = Engine::GameObject::Create("Teeth");
    teeth->transform()->SetParent(jawBone->transform(), false);
    jaws = teeth->AddComponent<Weapon>();
    jaws->customFormula = true;
    // Reads the field at the time of the hit, so a test can change biteDamage after the T-Rex is
    // built.
    jaws->CustomFormulaValue = [this] { return biteDamage; };
    jaws->criticalChance = FloatReference::Constant(0.0f);
    jaw->equippedWeapon = jaws;
    // An amplifier next to it is not the T-Rex's business.
    trexAmplifier = trex->AddComponent<WeaponAmplifier>();
    bite = trex->AddComponent<TRexHitScanner>();
    bite->authorRootTransform = trex->transform();
    bite->vision = &forwardVision;
    bite->weaponSlot = jaw;
    bite->layersToHit = {LayerFlag::Player, LayerFlag::NPC};
    bite->eventReferences = references;
    trex->SetActive(true);
    Settle();
  }

  // Places a target by angle and distance as seen from the T-Rex. Polar measures from the world
  // origin, so the result is moved back by 10 along Z: 30 degrees at distance 2 gives about (1, 0,
  // 1.73), which becomes (1, 0, -8.27).
  Health* InFront(float degrees, float distance, LayerInfo layer = Layers::Player) {
    glm::vec3 p = Polar(degrees, distance);
    p.z -= 10.0f;
    return AddTarget(p, layer);
  }

  Engine::GameObject* trex = nullptr;
  Engine::GameObject* model = nullptr;
  TRexAttackBiteEvent* announcer = nullptr;
  TRexEventReferences* references = nullptr;
  WeaponSlot* jaw = nullptr;
  Weapon* jaws = nullptr;
  WeaponAmplifier* trexAmplifier = nullptr;
  TRexHitScanner* bite = nullptr;
  float biteDamage = 9.0f;
};

TEST_F(TRexHitScannerTest, TheBiteNotificationStrikesEverythingInItsConeWithTheJawsOwnNumbers) {
  BuildTRex();
  Health* player = InFront(0.0f, 1.5f);
  // The threshold of 0.5 is the cosine of 60 degrees. At 30 degrees the cosine is about 0.87, so
  // this target is inside; the one at 90 degrees has cosine 0 and is outside. The one at -10
  // degrees is inside the cone but on a layer that the bite does not list.
  Health* villager = InFront(30.0f, 2.0f, Layers::NPC);
  Health* aside = InFront(90.0f, 1.5f);
  Health* enemyLayer = InFront(-10.0f, 1.5f, Layers::Enemy);
  Settle();
  // If the bite used the amplifier, the loss would be 9 + 10 = 19 instead of 9.
  WeaponAmplification rampage;
  rampage.damageAmplificationOn = true;
  rampage.additionalDamage.constantValue = 10;
  trexAmplifier->amplification = &rampage;

  announcer->NotifyBite();

  EXPECT_EQ(Lost(*player), 9);
  EXPECT_EQ(Lost(*villager), 9);
  EXPECT_EQ(Lost(*aside), 0);
  EXPECT_EQ(Lost(*enemyLayer), 0);
  EXPECT_TRUE(haptics.played.empty());  // a T-Rex author gives no haptics
}

TEST_F(TRexHitScannerTest, SpreadArmourAndTheWeaponsCriticalChanceApply) {
  BuildTRex();
  biteDamage = 25.0f;
  jaws->criticalChance = FloatReference::Constant(100.0f);
  Health* player = InFront(0.0f, 1.5f);
  Settle();
  std::vector<int> losses;
  // Sixty bites from a seeded generator give the spread room to reach both of its ends. Even at 54
  // each they take only 3240 of the 100000 hit points, so the target outlives the loop.
  for (int i = 0; i < 60; ++i) {
    // Measured per bite, because the total loss would hide the smallest and the largest hit.
    const int before = player->GetCurrentHp();
    announcer->NotifyBite();
    losses.push_back(before - player->GetCurrentHp());
    world().Step(kFrame);
  }
  // 24..27, doubled by the certain critical hit.
  EXPECT_EQ(*std::min_element(losses.begin(), losses.end()), 48);
  EXPECT_EQ(*std::max_element(losses.begin(), losses.end()), 54);
}

TEST_F(TRexHitScannerTest, InvincibleTargetsAndAnEmptyJawAreSkipped) {
  BuildTRex();
  Health* shielded = InFront(-15.0f, 1.5f);
  Health* open = InFront(15.0f, 1.5f);
  Settle();
  shielded->externalInvincibility = true;
  announcer->NotifyBite();
  EXPECT_EQ(Lost(*shielded), 0);
  EXPECT_EQ(Lost(*open), 9);

  // The open target has already lost 9, so a loss that stays at 9 means the second bite did
  // nothing.
  jaw->equippedWeapon = nullptr;
  world().Step(kFrame);
  announcer->NotifyBite();
  EXPECT_EQ(Lost(*open), 9);
}

TEST_F(TRexHitScannerTest, APlayerAuthorBuzzesOncePerDamagedTarget) {
  BuildTRex();
  // The author decides about haptics: the same bite under the T-Rex's own author plays none.
  // HitInSight is called directly here, without going through the notification.
  bite->hitAuthor = TargetType::Player;
  InFront(-15.0f, 1.5f);
  InFront(15.0f, 1.5f);
  Settle();
  bite->HitInSight();
  EXPECT_EQ(haptics.played, std::vector<MyHapticTypes>(2, MyHapticTypes::LightImpact));
}

TEST_F(TRexHitScannerTest, AnAnimationEventOnTheModelRaisesTheBite) {
  BuildTRex();
  Health* player = InFront(0.0f, 1.5f);
  Engine::AnimatorController controller;
  // The event carries the name of the announcer's method, which is how the animation reaches the
  // bite without any call from the test.
  controller.AddLayer().AddState("Bite", 0.5f, false).AddEvent(0.1f, "NotifyBite");
  // The model is switched off while the animator is added, so that it wakes with its controller
  // already assigned.
  model->SetActive(false);
  auto* animator = model->AddComponent<Engine::Animator>();
  animator->runtimeAnimatorController = &controller;
  model->SetActive(true);
  world().StepFrames(30, kFrame);
  // Exactly 9 also shows that the event fired once, not repeatedly, during the half second of 30
  // frames.
  EXPECT_EQ(Lost(*player), 9);
  // The controller is local to this test while the world lives until the fixture is destroyed, so
  // the animator that points at it has to go first.
  Engine::DestroyImmediate(animator);
}

TEST_F(TRexHitScannerTest, StopsListeningWhenDestroyed) {
  BuildTRex();
  Health* player = InFront(0.0f, 1.5f);
  Settle();
  // The notifications outlive the T-Rex here: they move to an object of their own.
  model->transform()->SetParent(nullptr, true);
  Engine::DestroyImmediate(trex);
  // A scanner still subscribed would be called here after its destruction; the player stands in
  // its cone and would show a loss of 9.
  announcer->NotifyBite();
  EXPECT_EQ(Lost(*player), 0);
}

}  // namespace
}  // namespace HitScannerTesting
