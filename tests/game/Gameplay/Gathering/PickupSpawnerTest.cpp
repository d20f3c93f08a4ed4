// The pickup spawner: the value draw of a series, the ground correction, and how one drop is taken
// from the pool (or made anew) and configured.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Random.h"
#include "tests/game/Gameplay/Gathering/PickupTestSupport.h"

namespace {

using namespace PickupTesting;

// ---- the value draw --------------------------------------------------------------------------

struct DrawCase {
  const char* name;
  int remainingSpawns;
  int spawnedTotalValue;
  int minResourceValue;
  int maxResourceValue;
  std::set<int> possibleValues;  // every value the draw can give, and nothing else
};

class GetRandomValueTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(GetRandomValueTest, GivesExactlyThePossibleValues) {
  const DrawCase& c = GetParam();
  Engine::Random::SeedGlobal(99);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i)
    seen.insert(
        PickupSpawner::GetRandomValue(c.remainingSpawns, c.spawnedTotalValue, c.minResourceValue, c.maxResourceValue));
  EXPECT_EQ(seen, c.possibleValues);
}

INSTANTIATE_TEST_SUITE_P(Draws, GetRandomValueTest,
                         ::testing::Values(
                             // A single drop with min 3, max 5 draws 1..5; a draw of 1 or 2 is topped up to 3.
                             DrawCase{"SingleDropToppedUpToMinimum", 1, 0, 3, 5, {3, 4, 5}},
                             // The first of two drops (min 3, max 5) leaves one unit for the second: 1..4.
                             DrawCase{"FirstOfTwoLeavesOneUnit", 2, 0, 3, 5, {1, 2, 3, 4}},
                             // The second after a first of 1: 1..4, topped up to reach 3.
                             DrawCase{"SecondOfTwoAfterOne", 1, 1, 3, 5, {2, 3, 4}},
                             // The second after a first of 4: only 1 is left.
                             DrawCase{"SecondOfTwoAfterFour", 1, 4, 3, 5, {1}},
                             // Five drops with min 5, max 5 carry 1 each.
                             DrawCase{"FiveOfFiveFirst", 5, 0, 5, 5, {1}}, DrawCase{"FiveOfFiveLast", 1, 4, 5, 5, {1}},
                             // Two drops with min 1, max 2: both draw from 1..1.
                             DrawCase{"TwoOfTwoFirst", 2, 0, 1, 2, {1}}, DrawCase{"TwoOfTwoSecond", 1, 1, 1, 2, {1}},
                             // More drops than units: the draw gives 1, and a drop past the maximum carries 0.
                             DrawCase{"MoreDropsThanUnitsStillUnderMax", 4, 1, 1, 3, {1}},
                             DrawCase{"MoreDropsThanUnitsPastMax", 2, 3, 1, 3, {0}}),
                         [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

TEST(GetRandomValueTest, SeriesSumStaysWithinMinAndMax) {
  struct Series {
    int count, min, max;
  };
  for (const Series s : {Series{1, 3, 5}, Series{2, 3, 5}, Series{3, 7, 7}, Series{4, 2, 20}, Series{6, 3, 4}}) {
    std::set<int> totals;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      Engine::Random::SeedGlobal(seed);
      int remaining = s.count, total = 0;
      for (int i = 0; i < s.count; ++i) {
        const int value = PickupSpawner::GetRandomValue(remaining, total, s.min, s.max);
        --remaining;
        EXPECT_GE(value, 0);
        total += value;
      }
      totals.insert(total);
    }
    EXPECT_GE(*totals.begin(), s.min) << s.count << " drops " << s.min << ".." << s.max;
    EXPECT_LE(*totals.rbegin(), s.max) << s.count << " drops " << s.min << ".." << s.max;
  }
}

// ---- ground correction ------------------------------------------------------------------------

using FindGroundLevelTest = PickupFixture;

TEST_F(FindGroundLevelTest, LiftsOntoTheFirstGroundColliderWithinOneUnit) {
  // The fixture's floor object sits at y = -0.5: a spawn point near it lands at -0.5 + 0.5.
  world().Step(kFrame);
  const glm::vec3 lifted = spawner.FindGroundLevel({2.0f, 0.3f, -3.0f});
  EXPECT_FLOAT_EQ(lifted.x, 2.0f);
  EXPECT_FLOAT_EQ(lifted.y, 0.0f);
  EXPECT_FLOAT_EQ(lifted.z, -3.0f);
}

TEST_F(FindGroundLevelTest, KeepsTheOriginWhenNoGroundIsNearOrTheLayerDiffers) {
  world().Step(kFrame);
  // More than FloorSearchRadius above the floor's top.
  EXPECT_EQ(spawner.FindGroundLevel({1.0f, 1.6f, 1.0f}), glm::vec3(1.0f, 1.6f, 1.0f));
  // Touching the floor, but the spawner looks for another layer.
  spawner.groundLayer = Layers::Building.mask;
  EXPECT_EQ(spawner.FindGroundLevel({1.0f, 0.3f, 1.0f}), glm::vec3(1.0f, 0.3f, 1.0f));
}

// ---- one drop -----------------------------------------------------------------------------------

using DropPickupTest = PickupFixture;

TEST_F(DropPickupTest, TakesTheFreePooledCopyThenMakesANewOneWhenThePoolIsExhausted) {
  CreatePools(1);
  Engine::GameObject* pooled = pool->GetPooledObject(pickupTemplate->GetInstanceID());
  ASSERT_NE(pooled, nullptr);

  Engine::GameObject* first = spawner.DropPickup(2, *pickupTemplate, {1.0f, 0.5f, 0.0f}, nullptr, nullptr);
  EXPECT_EQ(first, pooled);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(first->transform()->position(), glm::vec3(1.0f, 0.5f, 0.0f));
  EXPECT_EQ(pool->GetPooledObject(pickupTemplate->GetInstanceID()), nullptr) << "the only copy is in use";

  Engine::GameObject* second = spawner.DropPickup(3, *pickupTemplate, {-1.0f, 0.5f, 0.0f}, nullptr, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->name(), "WoodPickup(Clone)");
  EXPECT_EQ(second->transform()->parent(), nullptr) << "a new copy is not one of the pool's";
  EXPECT_TRUE(second->activeInHierarchy());
  EXPECT_EQ(PickupOf(*first).GetAmount(), 2);
  EXPECT_EQ(PickupOf(*second).GetAmount(), 3);
  EXPECT_TRUE(PickupOf(*second).enabled());
}

TEST_F(DropPickupTest, ConfiguresAmountDelayLayerVisualAndTheOneShotTarget) {
  CreatePools(2);
  auto* otherVisual = Engine::GameObject::Create("RockVisual");
  otherVisual->SetActive(false);
  auto* oneShot = Engine::GameObject::Create("Site")->transform();
  spawner.targetSearchSet = &livePickups;  // any list keeps the one-shot target
  spawner.targetTransform = oneShot;

  Engine::GameObject* instance = spawner.DropPickup(4, *pickupTemplate, {0.0f, 0.5f, 0.0f}, nullptr, otherVisual);
  Pickup& pickup = PickupOf(*instance);
  EXPECT_EQ(pickup.GetAmount(), 4);
  EXPECT_FLOAT_EQ(pickup.GetPullingDelay(), kPullDelay);
  EXPECT_FALSE(pickup.CanBePulled());
  EXPECT_EQ(pickup.coreOfPickup->gameObject()->layer(), Layers::Pickup_ForPlayer.index);
  EXPECT_EQ(pickup.GetVisual(), otherVisual);
  // No pool holds the new visual: a fresh copy becomes the pickup's child.
  ASSERT_NE(pickup.GetVisualInstance(), nullptr);
  EXPECT_EQ(pickup.GetVisualInstance()->transform()->parent(), pickup.transform());
  EXPECT_EQ(pickup.GetTarget(), oneShot);
  EXPECT_FALSE(spawner.targetTransform) << "the one-shot target serves a single drop";
  EXPECT_TRUE(livePickups.Contains(pickup.GetTargetID()));
  EXPECT_FALSE(pickup.coreOfPickup->attachedRigidbody()->isKinematic());
}

TEST_F(DropPickupTest, TakesTheParentsRotationOrARandomYaw) {
  CreatePools(2);
  auto* parent = Engine::GameObject::Create("Source")->transform();
  parent->SetRotation(glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f))));
  Engine::GameObject* oriented = spawner.DropPickup(1, *pickupTemplate, {}, parent, nullptr);
  const glm::quat a = oriented->transform()->rotation(), b = parent->rotation();
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);

  Engine::GameObject* free = spawner.DropPickup(1, *pickupTemplate, {}, nullptr, nullptr);
  const glm::vec3 up = free->transform()->rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
  EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "a random drop only turns about the vertical";
}

TEST_F(DropPickupTest, SpawnResourcesDropsTheSeriesOverTimeAndSumsToTheExactAmount) {
  CreatePools(4);
  spawner.delayBetweenSpawnsInSeconds = 0.1f;
  auto* caller = Engine::GameObject::Create("Source")->AddComponent<Engine::Behaviour>();
  world().Step(kFrame);
  caller->StartCoroutine(spawner.SpawnResources(3, *pickupTemplate, {0.0f, 0.3f, 0.0f}, 7, 7, nullptr, nullptr));
  EXPECT_EQ(livePickups.Count(), 1) << "the first drop happens at once";
  world().Step(kFrame);
  EXPECT_EQ(livePickups.Count(), 1);
  world().StepSeconds(0.25f);
  EXPECT_EQ(livePickups.Count(), 3);
  int total = 0;
  for (const auto& id : livePickups.Items()) {
    const auto* pickup = id.Transform()->gameObject()->GetComponent<Pickup>();
    total += pickup->GetAmount();
  }
  EXPECT_EQ(total, 7);
}

}  // namespace
