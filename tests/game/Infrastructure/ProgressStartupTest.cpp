// Start-up on the shipped content puts the saved progress in place before the first level reads
// it: every track's level in its WorldLevel variable, the world flags in the tutorial stages,
// the entry counters behind level-enter references, the location levels behind the formulas.
#include <gtest/gtest.h>

#include "engine/Content/AssetDatabase.h"
#include "engine/Store/PrefsStore.h"
#include "game/Common/BalanceScripts/LocationFormulas.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Gameplay/Shop/WorldLevel.h"
#include "game/Gameplay/Tutorial/TutorialStages.h"
#include "game/Infrastructure/Session/GameSession.h"

namespace {

using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::LevelType;
using Common::ConstantsAndEnums::WorldTrigger;

TEST(ProgressStartupTest, SavedLevelsFlagsAndCountersAreInPlaceWhenTheFirstLevelLoads) {
  Infrastructure::SessionOptions options;
  options.contentRoot = std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content";
  Infrastructure::GameSession session(options);
  session.store().SetString("UpgradeLevels", R"({"Forest": 3, "Home": 2, "DinoFarm_X": 1})");
  session.store().SetString("WorldTriggers", R"({"isFakeForestClear": true})");
  session.store().SetInt("EnterToLocation_Forest", 4);
  session.Start();
  session.StepFrames(2);

  const auto& loaded = Gameplay::Shop::WorldLevel::Loaded();
  EXPECT_EQ(loaded.size(), 14u);
  struct Track {
    LevelType type;
    float level;
  };
  for (const Track& t : {Track{LevelType::Forest, 3}, Track{LevelType::Home, 2}, Track{LevelType::DinoFarm_X, 1},
                         Track{LevelType::TRex, 0}}) {
    const Gameplay::Shop::WorldLevel* worldLevel = Gameplay::Shop::WorldLevel::Find(t.type);
    ASSERT_NE(worldLevel, nullptr) << Engine::EnumToString(t.type);
    EXPECT_EQ(worldLevel->Value(), t.level) << Engine::EnumToString(t.type);
  }
  // The home item raises the variable formulas read.
  auto* homeVariable = session.assets().Load<Common::DataStructures::NumberVariables::FloatVariable>(
      "Data/Variables/Upgrades/Level_Home");
  ASSERT_NE(homeVariable, nullptr);
  EXPECT_EQ(homeVariable->value, 2.0f);

  auto* stages = Gameplay::Tutorial::TutorialStages::Instance();
  ASSERT_NE(stages, nullptr);
  EXPECT_TRUE(stages->IsInitialized());
  EXPECT_TRUE(stages->GetFlag(WorldTrigger::isFakeForestClear));
  EXPECT_EQ(stages->HomeLevel(), 2);

  EXPECT_EQ(Common::DataStructures::NumberVariables::NumericReference::LevelEnter(LevelName::Forest).Value(), 4.0f);

  Common::BalanceScripts::LocationFormulas forest;
  forest.levelName = LevelName::Forest;
  forest.levels = {{1, {}}, {4, {}}, {6, {}}};
  forest.Init();
  EXPECT_EQ(forest.GetMatchingLevel(), 4) << "forest level 3 reads the table keyed 4";
}

}  // namespace
