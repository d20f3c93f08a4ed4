// The level rules that need no content: which level a portal asks for, where a location's exit
// leads, when an interstitial is due, the level label, and the win check's one delayed look at the
// lists.
#include <gtest/gtest.h>

#include <string>

#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Levels/Gate.h"
#include "game/Gameplay/Levels/Interstitials.h"
#include "game/Gameplay/Levels/LevelConditions.h"
#include "game/Gameplay/Levels/LevelExit.h"
#include "game/Gameplay/Levels/LevelTracker.h"
#include "game/Gameplay/Levels/PortalBetweenLevels.h"
#include "game/Gameplay/Levels/PortalToBattleZone.h"
#include "game/Gameplay/Levels/WorldLevels.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"

namespace {

using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::LevelType;
using Gameplay::Levels::WorldProgress;
using Gameplay::StaticData::LevelStaticData;

// Checks the rules on objects built in code, with no game content loaded. LevelRulesTest installs
// a fake progress record for its lifetime, so a portal's choice follows the flags a test writes
// into that record. LevelConditionsTest builds on it, adding three lists and a counter for each
// event. Rules that only choose a value run through tables of cases, while the gate and the win
// check are timed by stepping an Engine::World by hand. Whatever a component needs when it is
// switched on must be assigned before its object is activated.
class FakeProgress final : public Gameplay::Levels::IWorldProgress {
public:
  Gameplay::Tutorial::WorldTriggers& WorldTriggers() override { return record; }
  void SaveWorldTriggers() override { ++saves; }
  int UpgradeLevel(LevelType type) override { return type == LevelType::BattleZone ? battleZoneLevel : 0; }

  Gameplay::Tutorial::WorldTriggers record;
  int battleZoneLevel = 0;
  int saves = 0;
};

class LevelRulesTest : public ::testing::Test {
protected:
  // Members are already constructed when this body runs, so the installed pointer refers to a
  // finished object.
  LevelRulesTest() { WorldProgress::Install(&progress); }
  // The destructor body runs before the members are destroyed, so the global pointer is cleared
  // while progress still exists.
  ~LevelRulesTest() override { WorldProgress::Install(nullptr); }

  Engine::World world;
  FakeProgress progress;
};

TEST_F(LevelRulesTest, APortalToTheForestFromTheHubOrTheGroveLeadsToTheGroveUntilItIsCleared) {
  // The two level records stay empty because only their addresses matter: ChooseTarget returns one
  // pointer or the other.
  LevelStaticData regular;
  LevelStaticData scripted;
  auto* portal = Engine::GameObject::Create("Portal")->AddComponent<Gameplay::Levels::PortalBetweenLevels>();
  portal->levelStaticData = &regular;
  portal->levelFake = &scripted;
  struct Case {
    LevelName source, target;
    bool groveCleared;
    const LevelStaticData* expected;
  };
  // The scripted level is expected in just two rows: target Forest, source Hub or ForestTutorial,
  // grove not cleared. Each of the remaining rows changes one part of that condition and falls
  // back to the regular level.
  const Case cases[] = {
      {LevelName::Hub, LevelName::Forest, false, &scripted},
      {LevelName::Hub, LevelName::Forest, true, &regular},
      {LevelName::ForestTutorial, LevelName::Forest, false, &scripted},
      {LevelName::ForestTutorial, LevelName::Forest, true, &regular},
      {LevelName::Forest, LevelName::Forest, false, &regular},  // the next-forest portal
      {LevelName::Hub, LevelName::Mountains, false, &regular},
      {LevelName::ForestTutorial, LevelName::Hub, false, &regular},
  };
  // One portal serves all cases, so source, target and flag are all written each round and nothing
  // carries over from the row before.
  for (const Case& c : cases) {
    portal->sourceLevelName = c.source;
    portal->targetLevelName = c.target;
    progress.record.isFakeForestClear = c.groveCleared;
    EXPECT_EQ(portal->ChooseTarget(), c.expected)
        << static_cast<int>(c.source) << " -> " << static_cast<int>(c.target) << " cleared " << c.groveCleared;
  }
}

TEST_F(LevelRulesTest, TheBattleZoneGateLeadsToTheCampFirstThenCyclesItsVariantsByLevel) {
  LevelStaticData camp;
  LevelStaticData variants[3];
  auto* gate = Engine::GameObject::Create("Gate")->AddComponent<Gameplay::Levels::PortalToBattleZone>();
  gate->battleZoneFake = &camp;
  // The order of insertion sets the index that the level is mapped to.
  for (auto& v : variants) gate->battleZoneLevels.emplace_back(&v);
  // Level 5 is asked for both before and after the flag is set. The camp comes back first and
  // variants[2] later, which shows that the flag is looked at ahead of the level.
  EXPECT_EQ(gate->ChooseTarget(5), &camp) << "the camp until it is cleared, whatever the level";
  progress.record.isFakeBattleZoneClear = true;
  // With three variants the index is the level modulo 3: 0 gives 0, 4 gives 1, 5 gives 2, and 6
  // wraps round to 0.
  EXPECT_EQ(gate->ChooseTarget(0), &variants[0]);
  EXPECT_EQ(gate->ChooseTarget(4), &variants[1]);
  EXPECT_EQ(gate->ChooseTarget(5), &variants[2]);
  EXPECT_EQ(gate->ChooseTarget(6), &variants[0]);
}

TEST(LevelExitTest, TheEnteredPortalAlwaysLeadsHomeOtherwiseTheLevelsStateChooses) {
  using Gameplay::Levels::LevelState;
  enum class Raised { Hub, Choice, Next };
  struct Case {
    LevelState state;
    bool portalEntered;
    Raised expected;
  };
  // Without the portal, each state has its own event, and None falls back to the hub. With the
  // portal entered, the same three states all give the hub.
  const Case cases[] = {
      {LevelState::None, false, Raised::Hub},         {LevelState::Cleared, false, Raised::Next},
      {LevelState::Completed, false, Raised::Choice}, {LevelState::None, true, Raised::Hub},
      {LevelState::Cleared, true, Raised::Hub},       {LevelState::Completed, true, Raised::Hub},
  };
  Engine::World world;
  for (const Case& c : cases) {
    // A new exit for each case, since the state, the entered mark and the listeners would
    // otherwise add up across rows.
    auto* exit = Engine::GameObject::Create("Exit")->AddComponent<Gameplay::Levels::LevelExit>();
    int hub = 0, choice = 0, next = 0;
    exit->teleportToHub.AddListener([&] { ++hub; });
    exit->teleportToChoice.AddListener([&] { ++choice; });
    exit->proceedToNextLevel.AddListener([&] { ++next; });
    // The state is reached through the same calls the game makes. None is the starting state and
    // so needs no call.
    if (c.state == LevelState::Cleared) exit->LevelCleared();
    if (c.state == LevelState::Completed) exit->LevelCompleted();
    if (c.portalEntered) exit->PortalEntered();
    // Entering the portal must leave the state as it was; it overrides the choice of event, not
    // the state.
    EXPECT_EQ(exit->State(), c.state);
    exit->Proceed();
    const std::string what =
        std::string(Engine::EnumToString(c.state)) + (c.portalEntered ? ", portal entered" : ", portal not entered");
    EXPECT_EQ(hub, c.expected == Raised::Hub ? 1 : 0) << what;
    EXPECT_EQ(choice, c.expected == Raised::Choice ? 1 : 0) << what;
    EXPECT_EQ(next, c.expected == Raised::Next ? 1 : 0) << what;
    // GetEvent() names the same event without raising it.
    Engine::CallbackList* expected = c.expected == Raised::Hub      ? &exit->teleportToHub
                                     : c.expected == Raised::Choice ? &exit->teleportToChoice
                                                                    : &exit->proceedToNextLevel;
    EXPECT_EQ(&exit->GetEvent(), expected) << what;
    // The sum is still one after GetEvent(), so asking for the event did not raise it a second
    // time.
    EXPECT_EQ(hub + choice + next, 1) << what;
  }
}

TEST(InterstitialsTest, OnlyHubToForestAndLoadsIntoOrOutOfTheBattleZoneAskForOne) {
  using Gameplay::Levels::Interstitials;
  struct Case {
    LevelName from, to;
    bool due;
  };
  // Direction counts for the forest: Hub to Forest is due, Forest to Hub is not. For the battle
  // zone either end is enough, even when the source is None.
  const Case cases[] = {
      {LevelName::Hub, LevelName::Forest, true},          {LevelName::Forest, LevelName::Hub, false},
      {LevelName::Hub, LevelName::ForestTutorial, false}, {LevelName::None, LevelName::Hub, false},
      {LevelName::None, LevelName::BattleZone, true},     {LevelName::BattleZone, LevelName::Hub, true},
      {LevelName::Hub, LevelName::BattleZone, true},      {LevelName::Hub, LevelName::Mountains, false},
      {LevelName::Mountains, LevelName::Hub, false},      {LevelName::None, LevelName::Forest, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Interstitials::IsDue(c.from, c.to), c.due)
        << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to);
}

TEST(LevelTrackerTest, ShowsTheLevelRoundedHalfToEvenPlusOne) {
  using Gameplay::Levels::LevelTracker;
  // The halves tell the rounding apart: 0.5 goes to 0 and shows 1, 1.5 goes to 2 and shows 3, and
  // 2.5 also goes to 2 and shows 3. Rounding halves up would show 2 and 4 for the first and last
  // of these.
  EXPECT_EQ(LevelTracker::DisplayedLevel(0.0f), 1);
  EXPECT_EQ(LevelTracker::DisplayedLevel(0.4f), 1);
  EXPECT_EQ(LevelTracker::DisplayedLevel(0.5f), 1);
  EXPECT_EQ(LevelTracker::DisplayedLevel(1.5f), 3);
  EXPECT_EQ(LevelTracker::DisplayedLevel(2.5f), 3);
  EXPECT_EQ(LevelTracker::DisplayedLevel(2.6f), 4);
}

TEST(GateTest, TheDoorSwingsBetweenItsDesignedYawAndZeroAndATurnToWhereItIsStartsNoTween) {
  Engine::World world;
  auto* object = Engine::GameObject::Create("GateHubToForest");
  // The object stays off until the door is assigned, because the gate takes its open angle from
  // the door's yaw when it is switched on.
  object->SetActive(false);
  auto* door = Engine::GameObject::Create("Door");
  door->transform()->SetParent(object->transform(), false);
  door->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
  auto* gate = object->AddComponent<Gameplay::Levels::Gate>();
  gate->door = door->transform();
  object->SetActive(true);
  EXPECT_NEAR(gate->startAngle, 90.0f, 1e-3f) << "the designed yaw is the open one";

  gate->Close(false);
  EXPECT_TRUE(gate->IsTurning());
  // Half a second falls inside the turn. The wide bounds only ask that the door has left 90 and
  // not reached 0, so they do not depend on the easing.
  world.StepSeconds(0.5f);
  const float halfway = door->transform()->localEulerAngles().y;
  EXPECT_GT(halfway, 1.0f);
  EXPECT_LT(halfway, 89.0f);
  // By 1.1 seconds in total the turn must be over and the door exactly at zero.
  world.StepSeconds(0.6f);
  EXPECT_FALSE(gate->IsTurning());
  EXPECT_NEAR(door->transform()->localEulerAngles().y, 0.0f, 1e-3f);

  gate->Close(false);
  EXPECT_FALSE(gate->IsTurning()) << "already closed: no tween";
  // No time is stepped after this call, so the door must stand at 90 degrees as soon as it
  // returns.
  gate->Open(true);
  EXPECT_FALSE(gate->IsTurning()) << "an immediate turn needs no tween";
  EXPECT_NEAR(door->transform()->localEulerAngles().y, 90.0f, 1e-3f);
}

TEST(WorldLevelsTest, ALevelReadsTheFloorOfItsValueAndALevelWithoutAnEntryIsAnError) {
  Common::DataStructures::NumberVariables::FloatVariable forest;
  // 2.7 separates floor from rounding: floor gives 2, rounding would give 3.
  forest.value = 2.7f;
  Gameplay::Levels::WorldLevels levels;
  levels.worldLevels[LevelName::Forest] = &forest;
  EXPECT_EQ(levels[LevelName::Forest], 2);
  forest.value = 3.0f;
  EXPECT_EQ(levels[LevelName::Forest], 3) << "read on every use";
  // A lookup without an entry must throw instead of quietly adding an empty one, as operator[] on
  // a std::map would.
  EXPECT_THROW((void)levels[LevelName::Mountains], std::out_of_range);
}

class LevelConditionsTest : public LevelRulesTest {
protected:
  LevelConditionsTest() {
    auto* object = Engine::GameObject::Create("Conditions");
    // Switched off while the lists, the delay and the listeners are set, so the component never
    // runs half wired.
    object->SetActive(false);
    conditions = object->AddComponent<Gameplay::Levels::LevelConditions>();
    conditions->levelResourceSourcesRemaining = &sources;
    conditions->levelEnemiesRemaining = &enemies;
    conditions->pickupsVisualRemaining = &pickups;
    // The step lengths in the tests below are chosen around this 1.5 second delay.
    conditions->delay.constantValue = 1.5f;
    conditions->winLevel.AddListener([this] { ++wins; });
    conditions->noEnemyLeft.AddListener([this] { ++noEnemy; });
    conditions->noResourcesLeft.AddListener([this] { ++noResources; });
    object->SetActive(true);
    world.Step(1.0f / 60.0f);
  }

  // A list member told apart by its id. Tests keep the value they added, so that Remove gets an
  // equal one.
  Common::DataStructures::RuntimeSets::TargetID Member(int id) {
    return {Common::ConstantsAndEnums::TargetType::None, id, nullptr};
  }

  Common::DataStructures::RuntimeSets::RuntimeListTargetIDs sources, enemies, pickups;
  Gameplay::Levels::LevelConditions* conditions = nullptr;
  int wins = 0, noEnemy = 0, noResources = 0;
};

TEST_F(LevelConditionsTest, EmptyListsWinOnceAfterTheDelayAndTheOneShotsFireOnce) {
  conditions->CheckWinCondition();
  conditions->CheckWinCondition();  // while the check waits: no second one
  // No time has passed yet, so the one-shot events are raised within the call itself; only the win
  // waits for the delay.
  EXPECT_EQ(noEnemy, 1);
  EXPECT_EQ(noResources, 1);
  // 1.4 seconds is just short of the delay; the next 0.2 brings the total to 1.6 and past it.
  world.StepSeconds(1.4f);
  EXPECT_EQ(wins, 0);
  world.StepSeconds(0.2f);
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(conditions->WinCalled());
  conditions->CheckWinCondition();
  world.StepSeconds(3.0f);
  EXPECT_EQ(wins, 1) << "at most once per level copy";
  EXPECT_EQ(noEnemy, 1);
}

TEST_F(LevelConditionsTest, AListThatRefillsDuringTheWaitDelaysTheWinUntilALaterLookFindsAllEmpty) {
  conditions->CheckWinCondition();
  const auto pickup = Member(7);
  pickups.Add(pickup);  // a pickup thrown while the check waits
  // The look at 1.5 seconds finds the pickup and raises nothing. The list is emptied at 1.6, and
  // stepping on to 3.1 covers the second look at about 3.0, which wins without another call to
  // CheckWinCondition.
  world.StepSeconds(1.6f);
  EXPECT_EQ(wins, 0);
  pickups.Remove(pickup);
  world.StepSeconds(1.5f);
  EXPECT_EQ(wins, 1) << "the running check looks again every delay";
}

TEST_F(LevelConditionsTest, ACheckStartedWhileTheLevelLoadsIsForgottenWhenTheCopyIsSwitchedOff) {
  conditions->CheckWinCondition();
  // Switching the object off ends the waiting check, and switching it on again does not resume it.
  // The 2 seconds that follow would have been enough for the old check to win.
  conditions->gameObject()->SetActive(false);  // the loading state switches the new copy off
  conditions->gameObject()->SetActive(true);
  world.StepSeconds(2.0f);
  EXPECT_EQ(wins, 0) << "the stopped check raised nothing";
  conditions->CheckWinCondition();
  world.StepSeconds(1.6f);
  EXPECT_EQ(wins, 1) << "a later check starts afresh";
}

TEST_F(LevelConditionsTest, WhileAnyListHoldsAMemberThereIsNoWin) {
  const auto enemy = Member(1);
  enemies.Add(enemy);
  conditions->CheckWinCondition();
  // Twice the delay, so the repeated look has also had its chance to win wrongly.
  world.StepSeconds(3.0f);
  EXPECT_EQ(wins, 0);
  EXPECT_EQ(noEnemy, 0);
  // The one-shots are judged list by list: the sources are empty, so their event fires although
  // the enemy still blocks the win.
  EXPECT_EQ(noResources, 1);
}

}  // namespace
