// A tree breaking on the real frame loop: what happens at once, what after each delay.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera/Camera.h"
#include "engine/Core/Find.h"
#include "engine/Core/Log.h"
#include "tests/game/Gameplay/Gathering/SourcesTestSupport.h"

namespace SourcesTesting {
namespace {

class ResourceSourceTest : public SourcesFixture {};

// Counts puff copies that are emitting or still showing particles. The name check leaves out the
// template and other particle systems, and each match adds its isPlaying result as 0 or 1.
[[nodiscard]] int PlayingPuffs() {
  int playing = 0;
  for (auto* particles : Engine::FindObjectsOfType<Engine::ParticleSystem>())
    playing += particles->gameObject()->name() == "Puff(Clone)" && particles->isPlaying();
  return playing;
}

TEST_F(ResourceSourceTest, AWholeTreeBlocksAndIsListed) {
  Tree tree = MakeTree({0, 0, 0});
  Step();
  EXPECT_FALSE(tree.trunk->isTrigger());
  EXPECT_EQ(tree.object->layer(), Layers::Resource.index);
  EXPECT_TRUE(resourcesLeft.Contains(tree.listEntry->targetID()));
  EXPECT_FALSE(tree.source->IsBroken());
  Hit(*tree.health, kMaxHp - 1);  // one hit point left: nothing breaks
  Step();
  EXPECT_FALSE(tree.source->IsBroken());
  EXPECT_FALSE(tree.trunk->isTrigger());
}

// Separates what must happen inside the killing hit from what may wait for a frame: the checks
// before Step cover the trunk, layer, list, models, event and fall damage, and the one after it
// covers the destroyed marker.
TEST_F(ResourceSourceTest, ZeroHealthBreaksTheTreeAtOnce) {
  Tree tree = MakeTree({0, 0, 0});
  Step();
  // Taken before the hit because a Ref turns false once its object is destroyed, while the raw
  // pointer in the tree would dangle.
  const Engine::Ref<Engine::GameObject> marker(tree.searchTarget);
  Hit(*tree.health, kMaxHp);
  // Within the same call, before any frame passes.
  EXPECT_TRUE(tree.source->IsBroken());
  EXPECT_TRUE(tree.trunk->isTrigger());
  EXPECT_EQ(tree.object->layer(), Layers::Default.index);
  EXPECT_FALSE(resourcesLeft.Contains(tree.listEntry->targetID()));
  EXPECT_EQ(resourcesLeft.Count(), 0);
  EXPECT_FALSE(tree.whole->activeSelf());
  EXPECT_TRUE(tree.broken->activeSelf());
  EXPECT_EQ(destroyedCalls, 1);
  EXPECT_TRUE(tree.fallDamage->enabled());
  Step();
  EXPECT_FALSE(marker) << "the search marker is destroyed by the end of the frame";
  EXPECT_TRUE(tree.alive);
}

// Probes the state 0.06 s before each delay ends and then moves 0.06 s past it, so an action that
// comes too early or too late fails at its own checkpoint or the next one.
TEST_F(ResourceSourceTest, TheCompanionsActAfterTheirOwnDelays) {
  Tree tree = MakeTree({0, 0, 0});
  Step();
  Hit(*tree.health, kMaxHp);
  // Has to be in ascending order with gaps above 0.12 s, since advanceTo steps by the difference
  // from the last time and cannot go back.
  const float checkpoints[] = {kPuffDelay, kSpawnDelay, kColliderDelay, kRendererDelay, kDestroyDelay};
  float elapsed = 0.0f;
  auto advanceTo = [&](float t) {
    StepSeconds(t - elapsed);
    elapsed = t;
  };
  for (float checkpoint : checkpoints) {
    SCOPED_TRACE(checkpoint);
    advanceTo(checkpoint - 0.06f);
    ASSERT_TRUE(tree.alive);
    // An action has happened only if the current checkpoint lies beyond its delay. Just before
    // kColliderDelay, for example, the puff and the log exist while trunk and renderer are still
    // enabled; just before kRendererDelay only the renderer is. The puff must also last until the
    // final checkpoint.
    EXPECT_EQ(CountNamed("Puff(Clone)"), checkpoint > kPuffDelay ? 1 : 0);
    if (checkpoint == kSpawnDelay) EXPECT_EQ(PlayingPuffs(), 1) << "the puff plays";
    EXPECT_EQ(CountNamed("Log(Clone)"), checkpoint > kSpawnDelay ? 1 : 0);
    EXPECT_EQ(tree.trunk->enabled(), checkpoint <= kColliderDelay);
    EXPECT_EQ(tree.renderer->enabled(), checkpoint <= kRendererDelay);
    advanceTo(checkpoint + 0.06f);
  }
  EXPECT_FALSE(tree.alive);
  EXPECT_EQ(CountNamed("Log(Clone)"), 1) << "the pickup outlives its tree";
}

// A puff lives for its duration plus the lifetime of its last particles, here 0.6 + 0.5 = 1.1 s,
// whether or not it loops.
TEST_F(ResourceSourceTest, APuffIsDestroyedOnceItHasPlayedOutEvenAfterItsTreeIsGone) {
  auto* template_ = puffTemplate->GetComponent<Engine::ParticleSystem>();
  struct Case {
    const char* name;
    bool loop;
  };
  // A looping puff never ends by itself: it goes after one round all the same.
  for (const Case& c : {Case{"burst", false}, Case{"looping", true}}) {
    SCOPED_TRACE(c.name);
    // Set on the template before the tree breaks, because the puff is a copy made from it later.
    template_->loop = c.loop;
    template_->duration = 0.6f;
    template_->startLifetime = 0.5f;
    Tree tree = MakeTree({0, 0, 0});
    Step();
    Hit(*tree.health, kMaxHp);
    StepSeconds(kPuffDelay + 0.1f);
    ASSERT_EQ(CountNamed("Puff(Clone)"), 1);
    // The puff is about 0.1 s old, so 0.9 s more brings it to about 1.0 s, just short of 1.1; the
    // next 0.3 s takes it to about 1.3 s, past its end.
    StepSeconds(0.6f + 0.5f - 0.2f);
    EXPECT_EQ(CountNamed("Puff(Clone)"), 1) << "still showing its last particles";
    StepSeconds(0.3f);
    EXPECT_EQ(CountNamed("Puff(Clone)"), 0);
    // Lets the tree go as well, so the next case starts with neither tree nor puff in the world.
    StepSeconds(kDestroyDelay);
    EXPECT_FALSE(tree.alive);
    EXPECT_EQ(CountNamed("Puff(Clone)"), 0);
  }
}

TEST_F(ResourceSourceTest, ThePuffRisesAboveItsPointAndFacesTheCamera) {
  auto* cameraObject = Engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  // From here the camera looks down at 45 degrees, with a forward of about (0, -0.71, 0.71).
  cameraObject->transform()->SetPosition({0, 10, -10});
  cameraObject->transform()->LookAt({0, 0, 0});
  cameraObject->AddComponent<Engine::Camera>();
  // Away from the origin, so that the puff's x and z show it follows the tree, and so that the
  // camera's forward differs from the line between camera and puff.
  Tree tree = MakeTree({2, 0, 3});
  Step();
  Hit(*tree.health, kMaxHp);
  StepSeconds(kPuffDelay + 0.1f);
  Engine::ParticleSystem* puff = nullptr;
  for (auto* particles : Engine::FindObjectsOfType<Engine::ParticleSystem>())
    if (particles->gameObject()->name() == "Puff(Clone)") puff = particles;
  ASSERT_NE(puff, nullptr);
  const glm::vec3 at = puff->transform()->position();
  EXPECT_NEAR(at.x, 2.0f, 1e-4f);
  EXPECT_NEAR(at.y, 1.5f, 1e-4f);
  EXPECT_NEAR(at.z, 3.0f, 1e-4f);
  const glm::vec3 cameraForward = cameraObject->transform()->forward();
  // The puff looks the same way as the camera, not at the camera's position. The two checks on up
  // then fix its roll: at right angles to the view and pointing upwards, about (0, 0.71, 0.71)
  // here.
  EXPECT_NEAR(glm::dot(puff->transform()->forward(), cameraForward), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(puff->transform()->up(), cameraForward), 0.0f, 1e-4f);
  EXPECT_GT(puff->transform()->up().y, 0.0f);
}

// Hits the broken tree again both before and after its log has appeared. The waits are long enough
// for a second log or puff to show up in the counts.
TEST_F(ResourceSourceTest, ATreeBreaksOnlyOnce) {
  Tree tree = MakeTree({0, 0, 0});
  Step();
  Hit(*tree.health, kMaxHp);
  Step();
  Hit(*tree.health, kMaxHp);  // another reaction at zero hit points
  StepSeconds(kSpawnDelay + 0.1f);
  Hit(*tree.health, kMaxHp);
  StepSeconds(kPuffDelay + 0.1f);
  EXPECT_EQ(destroyedCalls, 1);
  EXPECT_EQ(CountNamed("Log(Clone)"), 1);
  EXPECT_EQ(CountNamed("Puff(Clone)"), 1);
}

// The refusal has to come before any side effect: trunk, list entry and event are all untouched,
// so the tree is not left half broken.
TEST_F(ResourceSourceTest, WithoutAParticleSpawnerTheSourceCannotBreak) {
  Tree tree = MakeTree({0, 0, 0});
  tree.source->resourceParticleSpawner = nullptr;
  Step();
  // Must exist before the hit, since the message is logged during that call; the expected count of
  // 1 also rules out repeats.
  Engine::LogCapture capture;
  Hit(*tree.health, kMaxHp);
  EXPECT_FALSE(tree.source->IsBroken());
  EXPECT_FALSE(tree.trunk->isTrigger());
  EXPECT_TRUE(resourcesLeft.Contains(tree.listEntry->targetID()));
  EXPECT_EQ(destroyedCalls, 0);
  EXPECT_EQ(capture.Count("ResourceSource on 'Tree' has no resourceParticleSpawner and cannot break; give its "
                          "template one"),
            1);
}

TEST_F(ResourceSourceTest, ADisabledSourceIgnoresItsHealth) {
  Tree tree = MakeTree({0, 0, 0});
  Step();
  tree.source->SetEnabled(false);
  Hit(*tree.health, kMaxHp);
  EXPECT_FALSE(tree.source->IsBroken());
  tree.source->SetEnabled(true);
  // The ignored hit still took the health to zero, so it is refilled to let the next hit bring it
  // down to zero again while the source is listening.
  tree.health->ResetHealth();
  Step();  // past the after-hit window
  Hit(*tree.health, kMaxHp);
  EXPECT_TRUE(tree.source->IsBroken());
}

// The list entry follows the companion's enabled state, and can be re-added on request.
TEST_F(ResourceSourceTest, TheListEntryFollowsEnablingAndRequests) {
  Tree tree = MakeTree({0, 0, 0});
  Step();
  // Kept as a copy so that the same identity can be looked up after the entry has left the list.
  const TargetID id = tree.listEntry->targetID();
  EXPECT_EQ(id.UniqueId(), tree.object->GetInstanceID());
  EXPECT_EQ(id.Transform(), tree.object->transform());
  EXPECT_EQ(id.ResourceType(), TargetType::Rock);
  tree.listEntry->SetEnabled(false);
  EXPECT_FALSE(resourcesLeft.Contains(id));
  tree.listEntry->SetEnabled(true);
  EXPECT_TRUE(resourcesLeft.Contains(id));
  // Takes the entry out behind the companion's back while it stays enabled, so only the explicit
  // request can bring it back.
  resourcesLeft.Remove(id);
  tree.listEntry->SubscribeResourceToGlobalList();
  EXPECT_TRUE(resourcesLeft.Contains(id));
  // One entry after switching off and on and a manual request: none of these steps adds a
  // duplicate.
  EXPECT_EQ(resourcesLeft.Count(), 1);
}

// The fall: 90 degrees, the crown landing along d, the horizontal direction from the tree to the
// player; straight ahead (+z) when no player is near.
TEST_F(ResourceSourceTest, TheTreeFallsTowardsThePlayer) {
  struct Case {
    const char* name;
    bool withPlayer;
    glm::vec3 player;
    glm::vec3 finalUp;  // where the trunk's top points once the tween ends
  };
  // The expected up is the player's offset with its height dropped, scaled to length 1: (3, 0, 3)
  // becomes (0.7071, 0, 0.7071), and (0, 5, 4) becomes (0, 0, 1). Its y of 0 is what makes the
  // fall a full 90 degrees.
  const Case cases[] = {
      {"player to +x", true, {3, 0, 0}, {1, 0, 0}},
      {"player to -x", true, {-3, 0, 0}, {-1, 0, 0}},
      {"player to +z", true, {0, 0, 4}, {0, 0, 1}},
      {"player to -z", true, {0, 0, -4}, {0, 0, -1}},
      {"player to +x+z", true, {3, 0, 3}, {0.7071f, 0, 0.7071f}},
      {"player high above to +z", true, {0, 5, 4}, {0, 0, 1}},
      {"no player near", false, {0, 0, 0}, {0, 0, 1}},
      {"player beyond the radius", true, {30, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree tree = MakeTree({0, 0, 0});
    Engine::GameObject* player = c.withPlayer ? MakePlayerMarker(c.player) : nullptr;
    Step();
    Hit(*tree.health, kMaxHp);
    StepSeconds(kFallDuration * 0.5f);
    const glm::vec3 midUp = tree.object->transform()->up();
    EXPECT_LT(midUp.y, 0.999f) << "falling, not yet down";
    // The extra 0.1 s lets the tween reach its end before the final direction is compared.
    StepSeconds(kFallDuration * 0.5f + 0.1f);
    const glm::vec3 up = tree.object->transform()->up();
    EXPECT_NEAR(up.x, c.finalUp.x, 1e-3f);
    EXPECT_NEAR(up.y, c.finalUp.y, 1e-3f);
    EXPECT_NEAR(up.z, c.finalUp.z, 1e-3f);
    // Tree and player go at once, since a marker left over from one case would be found in the
    // next and would spoil the one without a player.
    Engine::DestroyImmediate(tree.object);
    if (player) Engine::DestroyImmediate(player);
    Step();
  }
}

}  // namespace
}  // namespace SourcesTesting
