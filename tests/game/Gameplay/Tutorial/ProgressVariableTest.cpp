// Progress variables of every kind, tested and set; AND/OR groups that stop as soon as the
// answer is known; and one listener's success seen by another listener's conditions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "game/Common/BalanceScripts/GlobalLocationFormulas.h"
#include "game/Common/CurrentLevel/ICurrentLevelService.h"
#include "game/Common/DataStructures/NumberVariables/NumericComparison.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/ListenerAdvanced.h"
#include "game/Common/GameEvents/ListenerBasic.h"
#include "game/Gameplay/Tutorial/BoolVariables.h"
#include "game/Gameplay/Tutorial/ProgressVariable.h"
#include "game/Gameplay/Tutorial/WorldTriggers.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"
#include "tests/game/Infrastructure/PlayerProgress/MemoryStoreFixture.h"

namespace {

using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::Enums::BlockageType;
using Common::ConstantsAndEnums::Enums::BuildingType;
using Common::DataStructures::NumberVariables::ComparisonType;
using Common::DataStructures::NumberVariables::NumericComparison;
using Common::DataStructures::NumberVariables::NumericReference;
using Gameplay::Tutorial::BuildingState;
using Gameplay::Tutorial::OperatorType;
using Gameplay::Tutorial::ProgressVariable;
using Gameplay::Tutorial::ProgressVariables;
using Gameplay::Tutorial::ProgressVariablesNested;
using Gameplay::Tutorial::WorldTriggers;

// Tests conditions on the player's progress: flags, building and blockage facts, number
// comparisons and the current level, alone, in groups and inside event listeners. A condition
// pairs a fact with an expected value, and most kinds can also write that fact. Flags live in a
// record that the fixture hands to the conditions through a static pointer, and the level comes
// from a service registered in the global service context. Both are set up before each test and
// taken down after it, so tests change the record or this stub level directly and read the
// conditions again.
class FixedLevel final : public Common::CurrentLevel::ICurrentLevelService {
public:
  LevelName level = LevelName::Hub;
  [[nodiscard]] LevelName CurrentLevelName() const override { return level; }
};

class ProgressVariableTest : public PlayerProgressTest::MemoryStoreTest {
protected:
  // The base fixture goes first, because building and blockage facts are kept in the store rather
  // than in the record. The service context is emptied before it gets a new container, so no
  // earlier registration carries over.
  void SetUp() override {
    MemoryStoreTest::SetUp();
    ProgressVariable::SetWorldTriggers(&record);
    Infrastructure::Services::ServiceContext::Reset();
    auto container = std::make_shared<Infrastructure::Services::ServiceContainer>();
    // The registered service is the very object the fixture holds, so assigning
    // currentLevel->level later changes what conditions see without registering again.
    Infrastructure::Services::ServiceRegistrator(*container)
        .RegisterSingle<Common::CurrentLevel::ICurrentLevelService>(currentLevel);
    Infrastructure::Services::ServiceContext::Initialize(container);
  }
  // Undoes SetUp() in reverse. The static pointer has to be cleared because record dies with the
  // fixture and the pointer would otherwise outlive it.
  void TearDown() override {
    Infrastructure::Services::ServiceContext::Reset();
    ProgressVariable::SetWorldTriggers(nullptr);
    MemoryStoreTest::TearDown();
  }

  // Builds the question "value op to": Compare(2, GreaterOrEqual, 2) asks whether 2 >= 2.
  static NumericComparison Compare(float value, ComparisonType op, float to) {
    NumericComparison c;
    c.value = NumericReference::Memory(value);
    c.comparisonType = op;
    c.compareTo = NumericReference::Constant(to);
    return c;
  }

  WorldTriggers record;
  std::shared_ptr<FixedLevel> currentLevel = std::make_shared<FixedLevel>();
};

TEST_F(ProgressVariableTest, EachKindHoldsWhenItsFactIsTheExpectedValueAndSetWritesThatValue) {
  // A flag, false in a new record.
  ProgressVariable flag = ProgressVariable::Flag("isTutorialDone", false);
  // The flag is false and false is expected, so the condition holds.
  EXPECT_TRUE(flag.Value());
  // The argument is the value to write to the fact, not the wanted outcome of the condition. With
  // the flag true and false expected, Value() turns false, while Evaluate() does not compare with
  // the expected value and returns true.
  flag.Set(true);
  EXPECT_TRUE(record.isTutorialDone);
  EXPECT_FALSE(flag.Value());
  EXPECT_TRUE(flag.Evaluate());

  // A building fact, per state; Set() writes shouldBe.
  ProgressVariable built = ProgressVariable::Building(BuildingType::MainBuilding, BuildingState::Constructed, true);
  ProgressVariable unlocked = ProgressVariable::Building(BuildingType::MainBuilding, BuildingState::Unlocked, true);
  EXPECT_FALSE(built.Value());
  built.Set();
  EXPECT_TRUE(built.Value());
  EXPECT_TRUE(record.IsBuildingConstructed(BuildingType::MainBuilding));
  EXPECT_FALSE(unlocked.Value()) << "the two states are separate facts";

  // A blockage fact.
  ProgressVariable cleaned = ProgressVariable::Blockage(BlockageType::BattleZone, true);
  EXPECT_FALSE(cleaned.Value());
  cleaned.Set();
  EXPECT_TRUE(record.IsBlockageCleaned(BlockageType::BattleZone));

  // A comparison ignores shouldBe and cannot be set.
  ProgressVariable numeric = ProgressVariable::Numeric(Compare(2, ComparisonType::GreaterOrEqual, 2));
  EXPECT_TRUE(numeric.Value());
  // If this write had any effect, the comparison could no longer be relied on to hold just below.
  numeric.Set(false);
  EXPECT_TRUE(numeric.Value());

  // The current level.
  ProgressVariable inHub = ProgressVariable::InLevel(LevelName::Hub);
  EXPECT_TRUE(inHub.Value());
  currentLevel->level = LevelName::ForestTutorial;
  EXPECT_FALSE(inHub.Value());
  // The level is now ForestTutorial, so "in the hub" is false, which is what this condition
  // expects.
  EXPECT_TRUE(ProgressVariable::InLevel(LevelName::Hub, false).Value());
}

TEST_F(ProgressVariableTest, SettingAFlagLogsItAndANameThatIsNoFlagIsAFault) {
  Engine::LogCapture capture;
  ProgressVariable::Flag("isFakeForestClear", true).Set();
  EXPECT_EQ(capture.Count("WorldTriggers.isFakeForestClear = True"), 1);
  ProgressVariable::Flag("isFakeForestClear", false).Set();
  EXPECT_EQ(capture.Count("WorldTriggers.isFakeForestClear = False"), 1);

  // Expecting false must not hide the bad name: the lookup still logs a fault, once for Evaluate()
  // and once for Set(), hence the count of 2.
  ProgressVariable unknown = ProgressVariable::Flag("isForestClear", false);
  EXPECT_FALSE(unknown.Evaluate());
  unknown.Set();
  EXPECT_EQ(capture.CountContaining("'isForestClear', which is no world flag"), 2);
  // isFakeForestClear went to true and back to false above, so a record equal to a new one shows
  // that the unknown name wrote to no field.
  EXPECT_EQ(record, WorldTriggers{});
}

TEST_F(ProgressVariableTest, GroupsAnswerInOrderAndStopAtTheFirstDecidingElement) {
  // Both read the same flag, which is false in the new record; only the expected value differs, so
  // one holds and the other does not.
  const ProgressVariable yes = ProgressVariable::Flag("isTutorialDone", false);
  const ProgressVariable no = ProgressVariable::Flag("isTutorialDone", true);
  // Reading this one logs a fault, so a log line says it was evaluated.
  const ProgressVariable probe = ProgressVariable::Flag("probe", false);
  struct Case {
    const char* name;
    OperatorType op;
    std::vector<ProgressVariable> elements;
    bool value;
    bool probeRead;
  };
  // An empty group is true under either operator. In the last row the first element fails, so Or
  // goes on to the probe, which holds and makes the group true.
  const Case cases[] = {
      {"EmptyAnd", OperatorType::And, {}, true, false},
      {"EmptyOr", OperatorType::Or, {}, true, false},
      {"AndStopsAtFalse", OperatorType::And, {yes, no, probe}, false, false},
      {"AndReadsOnWhileTrue", OperatorType::And, {yes, probe}, true, true},
      {"OrStopsAtTrue", OperatorType::Or, {no, yes, probe}, true, false},
      {"OrAllFalse", OperatorType::Or, {no, probe}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so a probe read in one row cannot count for the next.
    Engine::LogCapture capture;
    const ProgressVariables group(c.elements, c.op);
    EXPECT_EQ(group.Value(), c.value);
    EXPECT_EQ(capture.CountContaining("'probe'") > 0, c.probeRead);
  }

  // A group of groups; Set() gives every element its own value, Set(v) gives all v.
  ProgressVariablesNested nested({ProgressVariable::Flag("isFakeForestClear", true),
                                  ProgressVariable::Building(BuildingType::Raft01, BuildingState::Unlocked, true)});
  // Neither fact is set yet and both are expected to be true. Set() then writes each element's
  // expected value, which makes the group hold.
  EXPECT_FALSE(nested.Value());
  nested.Set();
  EXPECT_TRUE(nested.Value());
  EXPECT_TRUE(record.isFakeForestClear);
  nested.Set(false);
  EXPECT_FALSE(record.isFakeForestClear);
  EXPECT_FALSE(record.IsBuildingUnlocked(BuildingType::Raft01));
}

TEST_F(ProgressVariableTest, AFlagSetByOneListenersSuccessOpensAnotherListenersConditions) {
  Engine::World world;
  Common::GameEvents::GameEvent won, hubLoaded;
  // Built inactive and switched on once set up, so each registers with its event.
  auto* holder = Engine::GameObject::Create("Listeners");
  holder->SetActive(false);
  auto* setter = holder->AddComponent<Common::GameEvents::ListenerAdvanced>();
  setter->myEvent = Engine::Ref<Common::GameEvents::GameEvent>(&won);
  // The variables the setter writes when its event succeeds; the gate below lists the same flag
  // among its conditions, and the shared record is what links the two.
  setter->response.variables = {ProgressVariable::Flag("isFakeForestClear", true)};
  auto* gate = holder->AddComponent<Common::GameEvents::ListenerBasic>();
  gate->myEvent = Engine::Ref<Common::GameEvents::GameEvent>(&hubLoaded);
  // Turns on the check of the conditions. The level part already holds, as the stub starts in the
  // hub, so the flag alone decides.
  gate->conditional = true;
  gate->conditions.variables = {ProgressVariable::InLevel(LevelName::Hub),
                                ProgressVariable::Flag("isFakeForestClear", true)};
  int revealed = 0;
  gate->response.AddListener([&] { ++revealed; });
  holder->SetActive(true);

  // The flag is still false, so this raise is dropped and not kept for later: the final count is
  // 1, not 2.
  hubLoaded.Raise();
  EXPECT_EQ(revealed, 0);
  won.Raise();
  hubLoaded.Raise();
  EXPECT_EQ(revealed, 1);
}

TEST_F(ProgressVariableTest, TheFormulasCurrentLevelComesFromTheRegisteredService) {
  currentLevel->level = LevelName::BattleZone;
  EXPECT_EQ(Common::BalanceScripts::GlobalLocationFormulas::CurrentLevel(), LevelName::BattleZone);
  // Without a registered service the formula answers None instead of failing. TearDown() resets
  // once more, so Reset() has to accept a context that is already empty.
  Infrastructure::Services::ServiceContext::Reset();
  EXPECT_EQ(Common::BalanceScripts::GlobalLocationFormulas::CurrentLevel(), LevelName::None);
}

}  // namespace
