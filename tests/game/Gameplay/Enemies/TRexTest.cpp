// The T-Rex from its shipped template, built as the game factory builds it (its body chosen by its
// level, its references looked up before it wakes), on a real navigation mesh with a stand-in
// player: the roar's shield and healing, its cadence over split attacks, the death told once, the
// level-up saved once, and the body picked by level.
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/Find.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/IGameEventListener.h"
#include "game/Gameplay/Animations/TRexAnimator.h"
#include "game/Gameplay/Animations/TRexRoarAfterSeveralAttacks.h"
#include "game/Gameplay/Enemies/StateMachines/States/TRexRoarState.h"
#include "game/Gameplay/Enemies/StateMachines/TRexStateMachine.h"
#include "game/Gameplay/Enemies/TRex/TRexDeathFallEvent.h"
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"
#include "game/Gameplay/Enemies/TRex/TRexItemSpawnNotifier.h"
#include "game/Gameplay/Shop/UpgradeLevels.h"
#include "game/Gameplay/WeaponSystems/MeleeHits.h"
#include "game/Infrastructure/Factory/IGameFactory.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"
#include "tests/game/Gameplay/Enemies/CreaturesTestSupport.h"

namespace {

using Common::ConstantsAndEnums::AnimatorState;
using Common::DataStructures::NumberVariables::FloatVariable;
using CreaturesTesting::Health;
using Gameplay::Animations::TRexAnimator;
using Gameplay::Enemies::StateMachines::TRexStateMachine;

class CountingListener final : public Common::GameEvents::IGameEventListener {
public:
  void OnEventRaised() override { ++raised; }
  int raised = 0;
};

class TRexTest : public CreaturesTesting::CreaturesFixture {
protected:
  TRexTest() {
    Engine::Prefs::SetStore(&store);
    auto container = std::make_shared<Infrastructure::Services::ServiceContainer>();
    Infrastructure::Services::ServiceRegistrator(*container)
        .RegisterSingle<Infrastructure::PlayerProgress::ISaveLoadService>(
            std::make_shared<Infrastructure::PlayerProgress::SaveLoadService>());
    Infrastructure::Services::ServiceContext::Reset();
    Infrastructure::Services::ServiceContext::Initialize(container);
    level = db.Load<FloatVariable>("Data/Variables/Upgrades/Level_TRex");
    level->value = 0.0f;
    down = db.Load<Common::GameEvents::GameEvent>("Data/Events/OnTRexDown");
    down->AddListener(&downListener);
  }
  ~TRexTest() override {
    down->RemoveListener(&downListener);
    level->value = 0.0f;
    Infrastructure::Services::ServiceContext::Reset();
    Engine::Prefs::SetStore(nullptr);
  }

  // A copy of the island T-Rex at `position` facing +z, built inactive as the factory builds it.
  // The loot spawners are left out: they throw through the pickup pools, which the island test
  // on the whole game covers.
  Engine::GameObject* BuildTRex(glm::vec3 position) {
    Engine::GameObject* prefab = db.Load<Engine::GameObject>("Prefabs/Enemies/T-Rex/T-Rex");
    EXPECT_NE(prefab, nullptr);
    prefab->SetActive(false);
    Engine::GameObject* copy = Engine::Instantiate(*prefab, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
    prefab->SetActive(true);
    copy->GetComponent<Gameplay::Enemies::TRex::TRexItemSpawnNotifier>()->itemSpawners.clear();
    Infrastructure::Factory::IGameFactory::BuildSkin(*copy);
    if (auto* patrolling = copy->GetComponent<Gameplay::Enemies::NPC::Patrolling>())
      patrolling->SetWaypoints({waypoints.begin(), waypoints.end()});
    return copy;
  }

  // The T-Rex at (8, 0, 6) with the stand-in player 3 m ahead of it, in its bite cone, unhurt by
  // the bites (the fight, not the player's health, is under test).
  void Face() {
    MakeWaypoint({8.0f, 0.0f, 4.0f});
    MakeWaypoint({12.0f, 0.0f, 4.0f});
    BuildNavMesh();
    MakePlayer({8.0f, 0.0f, 9.0f})->externalInvincibility = true;
    trex = BuildTRex({8.0f, 0.0f, 6.0f});
    trex->SetActive(true);
    health = trex->GetComponent<Health>();
    animator = trex->GetComponent<TRexAnimator>();
    Step();
  }

  bool InState(AnimatorState state) const { return animator->State() == state; }

  // A blow as every weapon deals it: through the check that skips a target that cannot be hurt.
  void Strike(int damage) {
    auto* body = trex->GetComponent<Engine::CapsuleCollider>();
    if (auto* target = Gameplay::WeaponSystems::MeleeHits::HurtableHealth(*body))
      target->AddHealth(-damage, playerHealth->transform(), 0.0f, true);
  }

  Engine::MemoryPrefsStore store;
  FloatVariable* level = nullptr;
  Common::GameEvents::GameEvent* down = nullptr;
  CountingListener downListener;
  Engine::GameObject* trex = nullptr;
  Health* health = nullptr;
  TRexAnimator* animator = nullptr;
};

TEST_F(TRexTest, TheRoarComesAfterSixSecondsOfBitingShieldsTheTRexAndHealsFourPercent) {
  Face();
  ASSERT_EQ(health->GetMaxHp(), 600);
  ASSERT_TRUE(StepUntil([&] { return InState(AnimatorState::Attack); }, 5.0f)) << "the T-Rex never bit";
  const double attackFrom = world.time().time;
  Strike(200);
  ASSERT_EQ(health->GetCurrentHp(), 400);

  ASSERT_TRUE(StepUntil([&] { return health->externalInvincibility; }, 8.0f)) << "no roar";
  const double roarAt = world.time().time - attackFrom;
  EXPECT_GT(roarAt, 6.0f);
  EXPECT_LT(roarAt, 6.4f);
  EXPECT_TRUE(InState(AnimatorState::Roar));
  EXPECT_TRUE(
      trex->GetComponent<TRexStateMachine>()->IsCurrent<Gameplay::Enemies::StateMachines::States::TRexRoarState>());
  EXPECT_EQ(health->GetCurrentHp(), 424);  // + 4 % of 600

  StepSeconds(0.5f);  // past the after-hit window
  Strike(100);
  EXPECT_EQ(health->GetCurrentHp(), 424) << "hurt during the roar";

  ASSERT_TRUE(StepUntil([&] { return !health->externalInvincibility; }, 3.0f)) << "the roar never ended";
  StepSeconds(0.3f);
  Strike(100);
  EXPECT_EQ(health->GetCurrentHp(), 324);
  // Back to the fight: it bites again and roars after its next six seconds of biting.
  EXPECT_TRUE(StepUntil([&] { return InState(AnimatorState::Attack); }, 3.0f));
}

TEST_F(TRexTest, ARoarAtFullHealthKeepsTheMaximum) {
  Face();
  ASSERT_TRUE(StepUntil([&] { return health->externalInvincibility; }, 12.0f)) << "no roar";
  EXPECT_EQ(health->GetCurrentHp(), health->GetMaxHp());
}

TEST(TRexRoarCadenceTest, AttackTimeAddsUpAcrossVisitsAndRoarsOnlyPastTheLimit) {
  struct Case {
    std::vector<float> visits;  // seconds of attacking per visit
    int roars;
    float left;  // the sum after the last visit
  };
  const Case cases[] = {
      {{3.0f, 3.5f}, 1, 0.0f}, {{3.0f, 3.0f}, 0, 6.0f},       {{6.0f}, 0, 6.0f},
      {{6.5f, 6.5f}, 2, 0.0f}, {{2.0f, 2.0f, 2.5f}, 1, 0.0f},
  };
  Engine::World world;
  Engine::GameObject* body = Engine::GameObject::Create("Body");
  auto* animator = body->AddComponent<Engine::Animator>();
  for (const Case& c : cases) {
    Gameplay::Animations::TRexRoarAfterSeveralAttacks roar;
    int roars = 0;
    for (float visit : c.visits)
      for (float t = 0.0f; t < visit - 1e-4f; t += 0.5f) roars += roar.AddAttackTime(*animator, 0.5f) ? 1 : 0;
    EXPECT_EQ(roars, c.roars) << c.visits.size() << " visits, first " << c.visits[0];
    EXPECT_FLOAT_EQ(roar.CumulativeAttackTime(), c.left) << c.visits.size() << " visits, first " << c.visits[0];
  }
}

TEST_F(TRexTest, KilledItLeavesTheEnemiesAtOnceFallsOnceLevelsUpOnceAndIsRemoved) {
  Face();
  auto* machine = trex->GetComponent<TRexStateMachine>();
  ASSERT_EQ(enemies->Count(), 1);
  ASSERT_TRUE(StepUntil([&] { return InState(AnimatorState::Attack); }, 5.0f));

  health->AddHealth(-health->GetMaxHp(), playerHealth->transform(), 0.0f, true);
  EXPECT_TRUE(machine->Dead());
  EXPECT_EQ(enemies->Count(), 0) << "still listed while it falls";
  EXPECT_EQ(downListener.raised, 0);

  StepSeconds(1.05f);
  EXPECT_EQ(downListener.raised, 1) << "the death event comes a second after the death";
  auto* fall = trex->GetComponent<Gameplay::Enemies::TRex::TRexEventReferences>()->fallEvent.Get();
  ASSERT_NE(fall, nullptr);
  ASSERT_TRUE(StepUntil([&] { return level->value > 0.5f; }, 3.0f)) << "the body never hit the ground";
  EXPECT_FLOAT_EQ(level->value, 1.0f);
  const auto saved = [&] { return Infrastructure::PlayerProgress::SaveLoadService().LoadUpgradeLevels().TRex; };
  EXPECT_EQ(saved(), 1);
  EXPECT_TRUE(trex->transform()->Find("Corpse")->gameObject()->GetComponent<Engine::BoxCollider>()->enabled());

  fall->NotifyDeath();  // announced again: nothing more
  EXPECT_EQ(saved(), 1);
  EXPECT_FLOAT_EQ(level->value, 1.0f);
  health->AddHealth(-10, playerHealth->transform(), 0.0f, true);
  StepSeconds(1.0f);
  EXPECT_EQ(downListener.raised, 1);

  StepSeconds(2.5f);
  EXPECT_EQ(Engine::FindObjectOfType<TRexStateMachine>(), nullptr) << "the body was not removed";
}

TEST_F(TRexTest, TheBodyFollowsTheLevelModuloThree) {
  const struct {
    float level;
    const char* skin;
  } cases[] = {{0.0f, "TRexSkinGreen"}, {1.0f, "TRexSkinSand"}, {2.0f, "TRexSkinCrimson"},
               {3.0f, "TRexSkinGreen"}, {7.0f, "TRexSkinSand"}, {8.9f, "TRexSkinCrimson"}};
  for (const auto& c : cases) {
    level->value = c.level;
    Engine::GameObject* copy = BuildTRex({0.0f, 0.0f, 10.0f});
    Engine::Transform* model = copy->transform()->Find("Model");
    ASSERT_EQ(model->children().size(), 1u) << c.level;
    EXPECT_EQ(model->children()[0]->gameObject()->name(), std::string(c.skin) + "(Clone)") << c.level;
    auto* references = copy->GetComponent<Gameplay::Enemies::TRex::TRexEventReferences>();
    EXPECT_TRUE(references->stepEvents && references->roarEvents && references->attackEvent && references->fallEvent)
        << "the references were not looked up in the new body";
    Engine::DestroyImmediate(copy);
  }
}

}  // namespace
