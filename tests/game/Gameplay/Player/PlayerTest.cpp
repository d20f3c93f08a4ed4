// The player root: in the target lists while alive, one death per life (haptic, delayed resource
// penalty, buff timers paused), and the revive at the spawn point in its fixed order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/ConstantsAndEnums/MyHapticTypes.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Buff/Rampage.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Levels/TimeStopper.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Harbinvale/IHaptics.h"
#include "game/Harbinvale/MyVibration.h"
#include "game/Infrastructure/ICoroutineRunner.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"
#include "game/Infrastructure/Services/Timer/TimerService.h"

namespace {

using Common::ConstantsAndEnums::MyHapticTypes;
using Common::ConstantsAndEnums::PickupType;
using Common::DataStructures::RuntimeSets::RuntimeListTargetIDs;
using Gameplay::Gathering::ResourcesManager;
using Gameplay::Health::Health;
using Gameplay::Player::Player;
using Infrastructure::Services::Timer::ITimerService;
using Infrastructure::Services::Timer::TimerService;

constexpr float kFrame = 0.25f;  // exact in float, so timer sums compare exactly

// Gives TimerService a runner inside the test world, so the timers advance only when a test steps
// that world.
class Runner final : public Engine::Behaviour, public Infrastructure::ICoroutineRunner {
public:
  Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override {
    // Qualified to reach the base class's method, as an unqualified call would come back to this
    // override.
    return Behaviour::StartCoroutine(std::move(routine));
  }
  void StopCoroutine(Engine::RoutineHandle handle) override { Behaviour::StopCoroutine(handle); }
};

class PlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The store, the haptics device and the save service are fixture members handed to static
    // users by address. TearDown has to clear them, or the next user would reach into a destroyed
    // fixture.
    Engine::Prefs::SetStore(&store);
    Harbinvale::MyVibration::SetDevice(&haptics);
    // The reset comes first and the save service is set after it. The penalty test repeats this
    // pair for each of its cases.
    ResourcesManager::Reset();
    ResourcesManager::SetSaveLoadService(&saveLoad);
    Gameplay::Levels::TimeStopper::Reset();

    runner = Engine::GameObject::Create("Bootstrapper")->AddComponent<Runner>();
    timers = std::make_shared<TimerService>(*runner);
    auto container = std::make_shared<Infrastructure::Services::ServiceContainer>();
    Infrastructure::Services::ServiceRegistrator(*container).RegisterSingle<ITimerService>(timers);
    Infrastructure::Services::ServiceContext::Reset();
    Infrastructure::Services::ServiceContext::Initialize(container);

    // Every player here has 100 hit points at most, which is where the 100/100 in the log lines
    // comes from.
    maxHp.priceFormula = "100";
    controller.AddParameter("Dead", Engine::AnimatorControllerParameterType::Bool);
    controller.AddLayer().AddState("Idle", 1.0f, true);
    spawn = Engine::GameObject::Create("Spawn")->transform();
    // Away from the origin and turned by 90 degrees, so a teleport shows in the position as well
    // as in the rotation.
    spawn->SetPosition({4.0f, 0.0f, -3.0f});
    spawn->SetEulerAngles({0.0f, 90.0f, 0.0f});
  }

  void TearDown() override {
    // Destroying the player takes its id out of the two lists, which must still exist then.
    // Members are destroyed in reverse order, so the lists go before the world: left to the world,
    // the player would be destroyed too late.
    if (root) Engine::DestroyImmediate(root);
    Infrastructure::Services::ServiceContext::Reset();
    Gameplay::Levels::TimeStopper::Reset();
    ResourcesManager::Reset();
    Harbinvale::MyVibration::SetDevice(nullptr);
    Engine::Prefs::SetStore(nullptr);
  }

  // The player root with its health, animator and (optionally) a character controller, started.
  void MakePlayer(bool withController = true) {
    root = Engine::GameObject::Create("Player");
    // Kept inactive until every reference is set, so nothing runs on a half-wired player.
    root->SetActive(false);
    if (withController) root->AddComponent<Engine::CharacterController>();
    health = root->AddComponent<Health>();
    health->maxHealth.formula = &maxHp;
    health->targetType = Common::ConstantsAndEnums::TargetType::Player;
    // No protection after a hit, so a revived player can be killed again after a single step.
    health->invincibilityAfterHitInSeconds = Common::DataStructures::NumberVariables::FloatReference::Constant(0.0f);
    animator = root->AddComponent<Engine::Animator>();
    animator->runtimeAnimatorController = &controller;
    player = root->AddComponent<Player>();
    player->health = health;
    player->animator = animator;
    player->revivePoint = spawn;
    player->deathResourcePenaltyMultiplier = 0.5f;
    player->searchTargetTransform = root->transform();
    player->playersAlive = &playersAlive;
    player->allLiveCreatures = &allLiveCreatures;
    player->dead.AddListener([this] { ++deaths; });
    player->revived.AddListener([this] { ++revivals; });
    root->SetActive(true);
    // The lists are joined in Start and not on activation, so without this step the player would
    // not be in them yet.
    world.Step(kFrame);  // Start: joins the lists, loads the health
  }

  // Takes far more than the 100 hit points there are; the health stops at 0 and does not go
  // negative.
  void Kill() { health->AddHealth(-1000, spawn, 0.0f, false); }

  // True only if both lists hold the player. A false result does not tell which one lacks it, so
  // the tests of leaving check each list separately.
  [[nodiscard]] bool InLists() const {
    return playersAlive.Contains(player->targetId()) && allLiveCreatures.Contains(player->targetId());
  }

  Engine::World world;
  Engine::MemoryPrefsStore store;
  Harbinvale::RecordingHaptics haptics;
  Infrastructure::PlayerProgress::SaveLoadService saveLoad;
  Runner* runner = nullptr;
  std::shared_ptr<TimerService> timers;
  Common::BalanceScripts::BalanceFormula maxHp;
  Engine::AnimatorController controller;
  RuntimeListTargetIDs playersAlive;
  RuntimeListTargetIDs allLiveCreatures;
  Engine::Transform* spawn = nullptr;
  Engine::GameObject* root = nullptr;
  Health* health = nullptr;
  Engine::Animator* animator = nullptr;
  Player* player = nullptr;
  int deaths = 0;
  int revivals = 0;
};

TEST_F(PlayerTest, IsInBothListsFromStartWithAnIdOfItsKindAndObject) {
  MakePlayer();
  EXPECT_TRUE(InLists());
  // Exactly one entry: joining must not add the id twice.
  EXPECT_EQ(playersAlive.Count(), 1);
  EXPECT_EQ(player->targetId().ResourceType(), Common::ConstantsAndEnums::TargetType::Player);
  EXPECT_EQ(player->targetId().UniqueId(), root->GetInstanceID());
  EXPECT_EQ(player->targetId().Transform(), root->transform());
}

TEST_F(PlayerTest, DeathLeavesTheListsBuzzesSetsThePenaltyAndPausesTheBuffTimers) {
  MakePlayer();
  timers->StartTimer<Gameplay::Buff::Rampage>(10.0f, [] {});
  world.Step(kFrame);
  const float before = timers->GetRemainingTime<Gameplay::Buff::Rampage>();
  // Proves that the timer was running before the death. Otherwise its standing still afterwards
  // would show nothing.
  ASSERT_LT(before, 10.0f);

  Kill();

  EXPECT_TRUE(player->IsDead());
  EXPECT_FALSE(playersAlive.Contains(player->targetId()));
  EXPECT_FALSE(allLiveCreatures.Contains(player->targetId()));
  // Compares the whole record, so a second or a different haptic would fail too.
  EXPECT_EQ(haptics.played, std::vector<MyHapticTypes>{MyHapticTypes::Failure});
  // The death only notes the penalty. The resources themselves are not touched until the revive.
  EXPECT_FLOAT_EQ(ResourcesManager::PendingMultiplier(), 0.5f);
  EXPECT_TRUE(animator->GetBool("Dead"));
  EXPECT_EQ(deaths, 1);
  // Eight frames are 2 s, which a running timer would have lost.
  world.StepFrames(8, kFrame);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Gameplay::Buff::Rampage>(), before);  // stands still while dead
}

TEST_F(PlayerTest, DeathAndRevivalAreOneDebugLineEach) {
  MakePlayer();
  root->transform()->SetPosition({1.0f, 0.0f, 2.0f});
  // Opened after the player has started, so lines from its set-up are not captured.
  Engine::LogCapture capture;
  Kill();
  // The second blow hits a dead player and must add no line.
  Kill();
  player->Revive();
  std::vector<std::string> lines;
  for (const Engine::LogLine& line : capture.Lines())
    if (line.level == Engine::LogLevel::Debug) lines.push_back(line.text);
  // The second line shows the spawn point and full health, so it is written after both the
  // teleport and the refill.
  EXPECT_EQ(lines, (std::vector<std::string>{"Player died at (1.00, 0.00, 2.00), 0/100 hit points",
                                             "Player revived at (4.00, 0.00, -3.00), 100/100 hit points"}));
}

TEST_F(PlayerTest, ASecondZeroHealthWhileDeadIsNotListenedTo) {
  MakePlayer();
  Kill();
  // The death window replaces the pending penalty (a rewarded revive keeps everything).
  ResourcesManager::SetResourceMultiplier(1.0f);
  // If a second death emptied the list, this entry would be gone. If the player were still listed,
  // the count would be 2.
  playersAlive.Add(Common::DataStructures::RuntimeSets::TargetID());  // something else in the list

  // Neither this blow nor the direct Die below may run the death again: that would put the pending
  // multiplier back to 0.5 and raise both counters to 2.
  Kill();
  player->Die();  // a designer-wired call as well

  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(haptics.Count(MyHapticTypes::Failure), 1);
  EXPECT_FLOAT_EQ(ResourcesManager::PendingMultiplier(), 1.0f);
  EXPECT_EQ(playersAlive.Count(), 1);
}

TEST_F(PlayerTest, ReviveReturnsToTheSpawnPointWithFullHealthAndListensAgain) {
  MakePlayer();
  root->transform()->SetPosition({-20.0f, 0.0f, 7.0f});
  Kill();
  ASSERT_EQ(health->GetCurrentHp(), 0);

  player->Revive();

  EXPECT_FALSE(player->IsDead());
  EXPECT_TRUE(InLists());
  EXPECT_FALSE(animator->GetBool("Dead"));
  EXPECT_EQ(health->GetCurrentHp(), 100);
  EXPECT_EQ(root->transform()->position(), spawn->position());
  // The dot product of two unit quaternions is 1 when they are the same rotation, which spares
  // comparing angles that wrap.
  EXPECT_NEAR(glm::dot(root->transform()->rotation(), spawn->rotation()), 1.0f, 1e-5f);
  auto* characterController = root->GetComponent<Engine::CharacterController>();
  EXPECT_TRUE(characterController->enabled());
  EXPECT_EQ(revivals, 1);

  // The controller moves on from the spawn point, not from where the player died.
  characterController->Move({0.5f, 0.0f, 0.0f});
  EXPECT_NEAR(root->transform()->position().x, 4.5f, 0.05f);
  EXPECT_NEAR(root->transform()->position().z, -3.0f, 0.05f);

  world.Step(kFrame);  // past the after-hit window of the killing blow
  Kill();              // a new life, a new death
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(haptics.Count(MyHapticTypes::Failure), 2);
}

TEST_F(PlayerTest, WithoutACharacterControllerTheTeleportOnlyCopiesThePose) {
  MakePlayer(/*withController=*/false);
  root->transform()->SetPosition({1.0f, 2.0f, 3.0f});
  // Called directly on a living player: the teleport needs neither a death nor a controller on the
  // object.
  player->TeleportPlayerToSpawnPosition();
  EXPECT_EQ(root->transform()->position(), spawn->position());
  EXPECT_NEAR(glm::dot(root->transform()->rotation(), spawn->rotation()), 1.0f, 1e-5f);
}

// One run of death and revive, starting from 100 wood and 31 rock.
struct PenaltyCase {
  const char* name;
  float penalty;
  bool windowCancels;  // the death window puts 1 in place of the penalty
  int woodAfter;
  int rockAfter;
};

TEST_F(PlayerTest, TheDeathPenaltyIsAppliedOnceAtTheRevive) {
  // The amounts are multiplied and the fraction is dropped: half of 31 is 15.5, kept as 15. A
  // multiplier of 1 leaves 100 and 31.
  const PenaltyCase cases[] = {
      {"HalfPenalty", 0.5f, false, 50, 15},
      {"CancelledByTheWindow", 0.5f, true, 100, 31},
      {"NoPenalty", 1.0f, false, 100, 31},
  };
  for (const PenaltyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResourcesManager::Reset();
    ResourcesManager::SetSaveLoadService(&saveLoad);
    // The resource amounts must start at zero in each case, or the AddResources calls would add to
    // what the last case left.
    store.DeleteAll();
    ResourcesManager::AddResources(PickupType::Wood, 100);
    ResourcesManager::AddResources(PickupType::Rock, 31);
    // The previous case's player is still in the lists and has to leave them before the next one
    // is built.
    if (root) Engine::DestroyImmediate(root);
    MakePlayer();
    // Replaces the 0.5 set by MakePlayer. It has to come before Kill, because the death is what
    // hands the value to the resources manager.
    player->deathResourcePenaltyMultiplier = c.penalty;

    Kill();
    EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Wood), 100);  // nothing yet
    // Comes between the death and the revive, since the revive applies whatever multiplier is
    // pending at that moment.
    if (c.windowCancels) ResourcesManager::SetResourceMultiplier(1.0f);
    player->Revive();

    EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Wood), c.woodAfter);
    EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Rock), c.rockAfter);
    EXPECT_FLOAT_EQ(ResourcesManager::PendingMultiplier(), 1.0f);
    // The revive has put the pending multiplier back to 1, so applying it again changes nothing.
    // Were it still 0.5, the 50 wood would drop to 25.
    ResourcesManager::ExecuteDelayedResourceMultiply();  // e.g. the next level's start
    EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::Wood), c.woodAfter);
  }
}

TEST_F(PlayerTest, ReviveResumesTheBuffTimers) {
  MakePlayer();
  timers->StartTimer<Gameplay::Buff::Rampage>(10.0f, [] {});
  world.Step(kFrame);
  Kill();
  const float whileDead = timers->GetRemainingTime<Gameplay::Buff::Rampage>();
  world.StepFrames(4, kFrame);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Gameplay::Buff::Rampage>(), whileDead);
  player->Revive();
  // Read again after the revive, as the bound below leaves room for the timer to move within that
  // call. The running time is then measured from this value: four frames of 0.25 s take off 1 s.
  const float atRevive = timers->GetRemainingTime<Gameplay::Buff::Rampage>();
  EXPECT_LE(atRevive, whileDead);
  world.StepFrames(4, kFrame);
  EXPECT_FLOAT_EQ(timers->GetRemainingTime<Gameplay::Buff::Rampage>(), atRevive - 4 * kFrame);
}

TEST_F(PlayerTest, DestructionLeavesTheListsAndStopsListening) {
  MakePlayer();
  // A copy, because the player and anything it holds are gone after the next line.
  const auto id = player->targetId();
  Engine::DestroyImmediate(root);
  // Keeps TearDown from destroying the same object a second time.
  root = nullptr;
  EXPECT_FALSE(playersAlive.Contains(id));
  EXPECT_FALSE(allLiveCreatures.Contains(id));
  // Being destroyed is not a death: the id leaves the lists, but no haptic is played.
  EXPECT_TRUE(haptics.played.empty());
}

}  // namespace
