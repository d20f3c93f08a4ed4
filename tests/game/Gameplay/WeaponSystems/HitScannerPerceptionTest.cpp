// Which targets a strike reaches: the forward, kick and 360-degree cones, the target layers, the
// direction and origin used, and the fixed buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Transform.h"
#include "tests/game/Gameplay/WeaponSystems/HitScannerTestSupport.h"

namespace HitScannerTesting {
namespace {

struct ConeCase {
  float degrees;
  float distance;
  bool hit;
};

// Forward cone: radius 3, cosine above 0.5 (a 120-degree cone). Colliders have radius 0.25, so a
// centre up to 3.25 away still touches the sphere.
const ConeCase kForwardCases[] = {
    {0.0f, 1.0f, true},   {0.0f, 2.9f, true},    {0.0f, 3.2f, true},    {0.0f, 3.5f, false},   {45.0f, 2.0f, true},
    {-45.0f, 2.0f, true}, {58.0f, 2.0f, true},   {-58.0f, 2.0f, true},  {62.0f, 2.0f, false},  {-62.0f, 2.0f, false},
    {90.0f, 1.0f, false}, {135.0f, 2.0f, false}, {180.0f, 1.0f, false}, {180.0f, 0.5f, false},
};

class HitScannerConeTest : public HitScannerFixture {};

TEST_F(HitScannerConeTest, ForwardStrikeHitsTheFrontConeOnly) {
  Build();
  std::vector<Health*> targets;
  for (const ConeCase& c : kForwardCases) targets.push_back(AddTarget(Polar(c.degrees, c.distance)));
  Settle();

  scanner->HitInSight();

  for (std::size_t i = 0; i < targets.size(); ++i) {
    const ConeCase& c = kForwardCases[i];
    EXPECT_EQ(Lost(*targets[i]), c.hit ? 9 : 0) << c.degrees << " degrees at " << c.distance;
  }
}

TEST_F(HitScannerConeTest, ConeLooksAlongTheScannersForwardFromTheOriginsPosition) {
  Build();
  owner->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});  // looking along +X
  auto* origin = Engine::GameObject::Create("Origin");
  origin->transform()->SetPosition({10.0f, 0.0f, 0.0f});
  origin->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});  // its own forward is ignored
  scanner->visionOrigin = origin->transform();
  Health* ahead = AddTarget({12.0f, 0.0f, 0.0f});
  Health* sideOfOrigin = AddTarget({10.0f, 0.0f, 2.0f});
  Health* behindOrigin = AddTarget({8.5f, 0.0f, 0.0f});
  Health* nearOwner = AddTarget({1.0f, 0.0f, 0.0f});
  Settle();

  scanner->HitInSight();

  EXPECT_EQ(Lost(*ahead), 9);
  EXPECT_EQ(Lost(*sideOfOrigin), 0);
  EXPECT_EQ(Lost(*behindOrigin), 0);
  EXPECT_EQ(Lost(*nearOwner), 0);
}

TEST_F(HitScannerConeTest, HeightDoesNotNarrowTheCone) {
  // Only the horizontal direction counts: a target straight ahead but above the origin is in.
  Build();
  Health* above = AddTarget({0.0f, 2.0f, 1.0f});
  Settle();
  scanner->HitInSight();
  EXPECT_EQ(Lost(*above), 9);
}

TEST_F(HitScannerConeTest, StrikeAllAroundHitsEveryDirectionWithinItsRadius) {
  Build();
  std::vector<Health*> ring;
  for (int k = 0; k < 8; ++k) ring.push_back(AddTarget(Polar(22.5f + 45.0f * static_cast<float>(k), 1.5f)));
  Health* outside = AddTarget(Polar(200.0f, 2.5f));
  Settle();

  scanner->Hit360();

  for (int k = 0; k < 8; ++k) EXPECT_EQ(Lost(*ring[static_cast<std::size_t>(k)]), 9) << "ring target " << k;
  EXPECT_EQ(Lost(*outside), 0);

  // The forward strike on the same ring reaches only the two targets 22.5 degrees off the front.
  world().Step(kFrame);
  scanner->HitInSight();
  int hitTwice = 0;
  for (Health* target : ring) hitTwice += Lost(*target) == 18;
  EXPECT_EQ(hitTwice, 2);
  EXPECT_EQ(Lost(*ring[0]), 18);
  EXPECT_EQ(Lost(*ring[7]), 18);
}

TEST_F(HitScannerConeTest, KickUsesItsOwnConeAndAnnouncesItselfBeforeDamage) {
  Build();
  Health* close = AddTarget({0.0f, 0.0f, 1.0f});
  Health* beyondKick = AddTarget({0.0f, 0.0f, 2.5f});
  Settle();
  std::vector<std::string> order;
  int hpAtKick = -1;
  scanner->onKick.AddListener([&] {
    order.push_back("kick");
    hpAtKick = close->GetCurrentHp();
  });
  scanner->onHit.AddListener([&] { order.push_back("hit"); });

  scanner->HitInKickSight();

  EXPECT_EQ(order, (std::vector<std::string>{"kick"}));
  EXPECT_EQ(hpAtKick, kMaxHp);
  EXPECT_EQ(Lost(*close), 9);
  EXPECT_EQ(Lost(*beyondKick), 0);
}

TEST_F(HitScannerConeTest, OnlyTheStrikeAllAroundAnnouncesOnHitAndBeforeDamage) {
  Build();
  Health* target = AddTarget({0.0f, 0.0f, 1.0f});
  Settle();
  std::vector<std::string> order;
  int hpAtHit = -1;
  scanner->onHit.AddListener([&] {
    order.push_back("hit");
    hpAtHit = target->GetCurrentHp();
  });
  scanner->onKick.AddListener([&] { order.push_back("kick"); });

  scanner->HitInSight();
  EXPECT_TRUE(order.empty());
  world().Step(kFrame);
  scanner->Hit360();

  EXPECT_EQ(order, (std::vector<std::string>{"hit"}));
  EXPECT_EQ(hpAtHit, kMaxHp - 9);
  EXPECT_EQ(Lost(*target), 18);
}

struct LayerCase {
  LayerInfo layer;
  bool hit;
};

TEST_F(HitScannerConeTest, OnlyTargetsOnTheConfiguredLayersAreHit) {
  Build();
  const LayerCase cases[] = {
      {Layers::Enemy, true},    {Layers::Resource, true}, {Layers::NPC, false},
      {Layers::Default, false}, {Layers::Player, false},  {Layers::Building, false},
  };
  std::vector<Health*> targets;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    targets.push_back(AddTarget(Polar(-40.0f + 16.0f * static_cast<float>(i), 2.0f), cases[i].layer));
  Settle();

  scanner->HitInSight();

  for (std::size_t i = 0; i < targets.size(); ++i)
    EXPECT_EQ(Lost(*targets[i]), cases[i].hit ? 9 : 0) << cases[i].layer.name;
  EXPECT_EQ(scanner->LayerMask(), Layers::Enemy.mask | Layers::Resource.mask);

  // A scanner with no layers hits nothing.
  scanner->layersToHit.clear();
  world().Step(kFrame);
  scanner->Hit360();
  for (std::size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(Lost(*targets[i]), cases[i].hit ? 9 : 0);
}

TEST_F(HitScannerConeTest, BufferIsSizedOnceFromTheForwardVisionAndBoundsEveryStrike) {
  // Forward vision holds 2; the kick asks for 5 but the shared buffer cuts it to 2.
  Build({3.0f, 0.5f, 2}, {1.5f, 0.0f, 5}, {2.0f, -1.0f, 5});
  std::vector<Health*> targets;
  for (int i = 0; i < 4; ++i) targets.push_back(AddTarget(Polar(-20.0f + 12.0f * static_cast<float>(i), 1.0f)));
  Settle();
  ASSERT_EQ(scanner->BufferSize(), 2);

  scanner->HitInKickSight();
  // The oldest attached colliders come first.
  EXPECT_EQ(Lost(*targets[0]), 9);
  EXPECT_EQ(Lost(*targets[1]), 9);
  EXPECT_EQ(Lost(*targets[2]), 0);
  EXPECT_EQ(Lost(*targets[3]), 0);

  // Changing the content after start does not resize it.
  forwardVision.perceivedObjectsCount.constantValue = 10;
  world().Step(kFrame);
  scanner->HitInSight();
  EXPECT_EQ(scanner->BufferSize(), 2);
  EXPECT_EQ(Lost(*targets[2]), 0);
}

TEST_F(HitScannerConeTest, TheQueryWindowIsCountedBeforeTheConeFilter) {
  // As designed, the sphere query stops at the vision's count before the angle test: with a
  // buffer of 2 and two older targets behind, nothing in front is reached.
  Build({3.0f, 0.5f, 2});
  Health* behindA = AddTarget(Polar(180.0f, 1.0f));
  Health* behindB = AddTarget(Polar(170.0f, 1.0f));
  Health* ahead = AddTarget(Polar(0.0f, 1.0f));
  Settle();
  scanner->HitInSight();
  EXPECT_EQ(Lost(*behindA) + Lost(*behindB) + Lost(*ahead), 0);
}

}  // namespace
}  // namespace HitScannerTesting
