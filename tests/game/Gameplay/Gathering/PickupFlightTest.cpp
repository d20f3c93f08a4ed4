// Pickups on the real frame loop: the pulling delay, the flight to a picker marker, the single
// consumption by the player's picker, the return to the pool, re-searching a lost target, the
// one-shot target against a search list, and the per-frame cap of a picker.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/World.h"
#include "game/Common/ConstantsAndEnums/MyHapticTypes.h"
#include "tests/game/Gameplay/Gathering/PickupTestSupport.h"

namespace {

using namespace PickupTesting;
using Common::ConstantsAndEnums::MyHapticTypes;

using PickupFlightTest = PickupFixture;

// Follows one drop of 6 wood through every stage in order: delay, flight, consumption, disabling
// delay, reuse. The pools hold a single copy each, so a null from GetPooledObject means that copy
// is still taken, and getting the same pointer back later shows that it was returned rather than
// replaced.
TEST_F(PickupFlightTest, WaitsOutTheDelayFliesToThePlayerIsPickedOnceAndGoesBackToThePool) {
  CreatePools(1);
  PickerPlayer* player = AddPicker<PickerPlayer>({4.0f, 0.5f, 0.0f});
  world().Step(kFrame);

  // The target is checked right after this call with no frame in between, so the search runs
  // inside DropPickup and the marker has to be in the world beforehand.
  Engine::GameObject* instance = spawner.DropPickup(6, *pickupTemplate, {0.0f, 0.3f, 0.0f}, nullptr, nullptr);
  Pickup& pickup = PickupOf(*instance);
  // Child 0 is the marker that AddPicker hangs under the picker; the pickup aims at that marker,
  // not at the picker's own transform.
  EXPECT_EQ(pickup.GetTarget(), player->transform()->GetChild(0)) << "the enable step finds the closest marker";
  ASSERT_NE(pickup.GetVisualInstance(), nullptr);
  Engine::GameObject* visual = pickup.GetVisualInstance();
  EXPECT_EQ(visual->transform()->parent(), pickup.transform()) << "the pooled visual is shown inside";
  EXPECT_EQ(livePickups.Count(), 1);

  // During the pulling delay it only falls and rests: no pull towards the player.
  world().StepSeconds(kPullDelay - 0.1f);
  // 0.4 s of the 0.5 s delay have passed here, so the pickup must still be close to its drop point
  // at x = 0.
  EXPECT_FALSE(pickup.CanBePulled());
  EXPECT_NEAR(instance->transform()->position().x, 0.0f, 0.05f);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Wood), 0);

  // Then it flies and is consumed: once, whatever the frames after.
  ASSERT_TRUE(world().StepUntil([&] { return !pickup.enabled(); }, 120));
  EXPECT_TRUE(pickup.CanBePulled());
  // The picker stands at x = 4 with a pick radius of 0.6 and the pickup's collider has a radius of
  // 0.2, so the two can first touch near x = 3.2. A position past 3 shows that the pickup really
  // flew there.
  EXPECT_GT(instance->transform()->position().x, 3.0f);
  // These frames give a second consumption the chance to show up, as an amount of 12 or as a
  // second raise or haptic.
  world().StepFrames(3);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Wood), 6);
  // A SaveLoadService made on the spot reads the shared prefs store, so the 6 comes from saved
  // data and not from the manager's memory.
  EXPECT_EQ(Infrastructure::PlayerProgress::SaveLoadService().LoadResources()[PickupType::Wood], 6)
      << "the amount is saved to the store at once";
  EXPECT_EQ(woodListener.raised, 1);
  EXPECT_EQ(haptics.Count(MyHapticTypes::LightImpact), 1);
  // The list entry, the collider and the visual are released at consumption, while the root object
  // waits for the disabling delay.
  EXPECT_EQ(livePickups.Count(), 0);
  EXPECT_FALSE(pickup.coreOfPickup->enabled());
  EXPECT_FALSE(visual->activeSelf()) << "the visual went back to its pool";
  EXPECT_EQ(visual->transform()->parent(), nullptr);

  // The root stays on for the disabling delay, then the pool can hand it out again.
  EXPECT_TRUE(instance->activeSelf());
  EXPECT_EQ(pool->GetPooledObject(pickupTemplate->GetInstanceID()), nullptr);
  // Three frames, 0.05 s, of the 0.2 s delay have already run, so one full delay more ends past
  // it.
  world().StepSeconds(kDisablingDelay);
  EXPECT_FALSE(instance->activeSelf());
  EXPECT_EQ(pool->GetPooledObject(pickupTemplate->GetInstanceID()), instance);
  EXPECT_EQ(pool->GetPooledObject(visualTemplate->GetInstanceID()), visual);
}

// Reuses the single pooled copy for three rounds, which shows that consumption leaves nothing
// behind that stops the next flight.
TEST_F(PickupFlightTest, APooledPickupRunsTheWholeCycleAgain) {
  CreatePools(1);
  AddPicker<PickerPlayer>({3.0f, 0.5f, 0.0f});
  spawner.pullingStartDelay = FloatReference::Constant(0.0f);
  world().Step(kFrame);
  for (int round = 1; round <= 3; ++round) {
    Engine::GameObject* instance = spawner.DropPickup(2, *pickupTemplate, {0.0f, 0.3f, 0.0f}, nullptr, nullptr);
    // Waiting for the root to go inactive is what makes the copy free again. An earlier drop would
    // find the pool exhausted and get a new object, and reuse would go untested.
    ASSERT_TRUE(world().StepUntil([&] { return !instance->activeSelf(); }, 240)) << "round " << round;
    // The stock adds up over the rounds: 2, 4, then 6.
    EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Wood), 2 * round);
  }
  EXPECT_EQ(woodListener.raised, 3);
}

TEST_F(PickupFlightTest, ATargetDestroyedInFlightIsReplacedByTheNextClosest) {
  CreatePools(1);
  // Bare markers have no picker behind them, so nothing consumes the pickup and only its choice of
  // target is observed.
  Engine::GameObject* near = AddMarker("Near", {3.0f, 0.3f, 0.0f});
  Engine::GameObject* far = AddMarker("Far", {-6.0f, 0.3f, 0.0f});
  spawner.pullingStartDelay = FloatReference::Constant(0.0f);
  world().Step(kFrame);

  Engine::GameObject* instance = spawner.DropPickup(1, *pickupTemplate, {0.0f, 0.3f, 0.0f}, nullptr, nullptr);
  Pickup& pickup = PickupOf(*instance);
  EXPECT_EQ(pickup.GetTarget(), near->transform());
  world().StepSeconds(0.2f);
  EXPECT_GT(instance->transform()->position().x, 0.1f) << "flying towards the near marker";

  Engine::Destroy(near);
  world().Step(kFrame);  // the marker goes at the end of this frame
  world().Step(kFrame);  // the next physics step searches again
  EXPECT_EQ(pickup.GetTarget(), far->transform());
  // The far marker lies on the opposite side, so a negative x velocity shows that the pull itself
  // has turned, not only the stored target.
  EXPECT_LT(pickup.coreOfPickup->attachedRigidbody()->velocity().x, 0.0f);
}

struct TargetCase {
  const char* name;
  bool withSearchList;
  bool expectOneShotKept;
};

// PickupFixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class PickupTargetTest : public PickupFixture, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(PickupTargetTest, OneShotTargetIsKeptOnlyWithASearchList) {
  CreatePools(1);
  Engine::GameObject* marker = AddMarker("Picker", {2.0f, 0.3f, 0.0f});
  auto* site = Engine::GameObject::Create("Site");
  site->transform()->SetPosition({-5.0f, 0.3f, 0.0f});
  // The list stays empty: whether the spawner has a list at all decides the case, not what is in
  // it.
  RuntimeListTargetIDs sites;
  if (GetParam().withSearchList) spawner.targetSearchSet = &sites;
  spawner.targetTransform = site->transform();
  world().Step(kFrame);

  Pickup& pickup = PickupOf(*spawner.DropPickup(1, *pickupTemplate, {0.0f, 0.3f, 0.0f}, nullptr, nullptr));
  // The marker is 2 units away and the site 5, so keeping the site cannot be mistaken for a
  // closest-target search.
  EXPECT_EQ(pickup.GetTarget(), GetParam().expectOneShotKept ? site->transform() : marker->transform());
}

INSTANTIATE_TEST_SUITE_P(Targets, PickupTargetTest,
                         ::testing::Values(TargetCase{"NoListFliesToTheClosestMarker", false, false},
                                           TargetCase{"WithListKeepsTheOneShotTarget", true, true}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

TEST_F(PickupFlightTest, WithASearchListItFliesOnlyToListEntriesWithinThePullRadius) {
  CreatePools(1);
  AddMarker("Picker", {1.0f, 0.3f, 0.0f});  // closer, but not in the list
  auto* site = Engine::GameObject::Create("Site");
  site->transform()->SetPosition({-5.0f, 0.3f, 0.0f});
  RuntimeListTargetIDs sites;
  const Common::DataStructures::RuntimeSets::TargetID siteId(Common::ConstantsAndEnums::TargetType::Building, 7,
                                                             site->transform());
  sites.Add(siteId);
  spawner.targetSearchSet = &sites;
  spawner.pullingStartDelay = FloatReference::Constant(0.0f);
  world().Step(kFrame);

  Pickup& pickup = PickupOf(*spawner.DropPickup(1, *pickupTemplate, {0.0f, 0.3f, 0.0f}, nullptr, nullptr));
  EXPECT_EQ(pickup.GetTarget(), nullptr) << "no one-shot target, and the enable step does not search a list";
  // The list is searched in a frame after the drop, so one step is needed before the site at
  // distance 5, inside the pull radius of 20, becomes the target.
  world().Step(kFrame);
  EXPECT_EQ(pickup.GetTarget(), site->transform());

  // Out of the pull radius the list entry does not attract it.
  sites.Remove(siteId);
  auto* remote = Engine::GameObject::Create("Remote");
  remote->transform()->SetPosition({-50.0f, 0.3f, 0.0f});
  const Common::DataStructures::RuntimeSets::TargetID remoteId(Common::ConstantsAndEnums::TargetType::Building, 8,
                                                               remote->transform());
  sites.Add(remoteId);
  // The first pickup still occupies the only pooled copy, so this one is a new object with a
  // target of its own to find.
  Pickup& second = PickupOf(*spawner.DropPickup(1, *pickupTemplate, {0.0f, 0.3f, 2.0f}, nullptr, nullptr));
  // The first pickup found its target within one frame. Two frames without a target therefore show
  // that the entry about 50 units away was passed over, not that the search had yet to run.
  world().StepFrames(2);
  EXPECT_EQ(second.GetTarget(), nullptr);
}

TEST_F(PickupFlightTest, APickerConsumesAtMostItsMaximumPerFrame) {
  CreatePools(5);
  // A delay of 10 s keeps the pickups from flying, so only the picker's reach and its cap decide
  // what is consumed.
  spawner.pullingStartDelay = FloatReference::Constant(10.0f);
  world().Step(kFrame);
  std::vector<Pickup*> pickups;
  for (int i = 0; i < 5; ++i)
    pickups.push_back(&PickupOf(
        *spawner.DropPickup(1, *pickupTemplate, {0.1f * static_cast<float>(i), 0.2f, 0.0f}, nullptr, nullptr)));
  world().Step(kFrame);  // the drops are in the physics world now
  // The drops lie at x = 0 to 0.4, all within 1.5 of the picker at 0.2. With a cap of 2, the five
  // go as 2, 2 and 1 over three frames.
  AddPicker<PickerPlayer>({0.2f, 0.2f, 0.0f}, 1.5f, 2);
  // A consumed pickup disables itself, so the disabled ones are the running total of picks.
  const auto picked = [&] {
    int n = 0;
    for (const Pickup* p : pickups) n += p->enabled() ? 0 : 1;
    return n;
  };
  world().Step(kFrame);  // the picker starts
  EXPECT_EQ(picked(), 2);
  world().Step(kFrame);
  EXPECT_EQ(picked(), 4);
  world().Step(kFrame);
  EXPECT_EQ(picked(), 5);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Wood), 5);
}

TEST_F(PickupFlightTest, AVillagerOnlyConsumes) {
  CreatePools(1);
  AddPicker<PickerNPC>({0.0f, 0.2f, 0.0f}, 1.0f);
  world().Step(kFrame);
  Engine::GameObject* instance = spawner.DropPickup(5, *pickupTemplate, {0.0f, 0.2f, 0.0f}, nullptr, nullptr);
  // Three frames are far less than the 0.5 s pulling delay: a pickup already within reach is
  // consumed without having to be pulled first.
  world().StepFrames(3);
  EXPECT_FALSE(PickupOf(*instance).enabled()) << "consumed";
  EXPECT_EQ(woodListener.raised, 0);
  EXPECT_EQ(haptics.Count(MyHapticTypes::LightImpact), 0);
  // An empty optional, rather than a count of zero, shows that nothing has even loaded the stock
  // since the fixture's Reset.
  EXPECT_EQ(ResourcesManager::CurrentResources(), std::nullopt) << "the player's stock is never touched";
}

}  // namespace
