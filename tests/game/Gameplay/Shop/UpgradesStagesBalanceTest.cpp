// Stage prices: the shipped tracks priced in formula mode against the price table of the
// balance plan, the home track in stage mode, and the rules of both modes on small balances.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Gameplay/Shop/StagePrice.h"
#include "game/Gameplay/Shop/UpgradeItem.h"
#include "game/Gameplay/Shop/UpgradesStagesBalance.h"

namespace {

using Common::ConstantsAndEnums::PickupType;
using Common::DataStructures::NumberVariables::FloatReference;
using Common::DataStructures::NumberVariables::FloatVariable;
using Common::DataStructures::NumberVariables::IntReference;
using Common::DataStructures::NumberVariables::NumericReference;
using Common::DataStructures::NumberVariables::UseChoice;
using Gameplay::Shop::StagePrice;
using Gameplay::Shop::StagePrices;
using Gameplay::Shop::UpgradeItem;
using Gameplay::Shop::UpgradesStagesBalance;

// Short names for the resource kinds keep the price tables below readable as rows of kind and
// amount.
constexpr PickupType W = PickupType::Wood, R = PickupType::Rock, B = PickupType::Bone, S = PickupType::Skull,
                     G = PickupType::Gem;

// Loads the real content, so these tests fail when a shipped formula, price asset or stage count
// changes, even if the code does not.
class ShippedBalances : public ::testing::Test {
protected:
  ShippedBalances() : db(std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content") {}
  // Reaches the balance through its item, as the game's shop does, and throws with the item's name
  // when either is absent, so no test goes on with a null balance.
  UpgradesStagesBalance& Balance(const std::string& item) {
    auto* upgrade = db.Load<UpgradeItem>("Data/Shop/Items/" + item);
    if (!upgrade || !upgrade->priceBalances) throw std::runtime_error("no balance for " + item);
    return *upgrade->priceBalances;
  }
  Engine::AssetDatabase db;
};

// Samples low, middle and high stages of each track, so a wrong slope shows as well as a wrong
// base. Health wood, for example, is 30, 90 and 150 at stages 0, 4 and 8, which is 15 more per
// stage. Kinds a track does not charge are left out of its row, not listed as 0.
TEST_F(ShippedBalances, FormulaModeGivesThePriceTableOfEveryPaidTrack) {
  struct Row {
    const char* item;
    int stage;
    StagePrices prices;
  };
  const Row rows[] = {
      {"DamageUp", 0, {{W, 50}, {R, 20}, {B, 2}}},
      {"DamageUp", 1, {{W, 85}, {R, 31}, {B, 5}}},
      {"DamageUp", 3, {{W, 185}, {R, 59}, {B, 11}}},
      {"DamageUp", 8, {{W, 610}, {R, 164}, {B, 26}}},
      {"HealthUp", 0, {{W, 30}, {R, 15}, {B, 6}}},
      {"HealthUp", 4, {{W, 90}, {R, 55}, {B, 30}}},
      {"HealthUp", 8, {{W, 150}, {R, 95}, {B, 54}}},
      {"SpeedUp", 2, {{W, 100}, {R, 50}, {B, 12}}},
      {"SpeedUp", 4, {{W, 160}, {R, 80}, {B, 20}}},
      {"ForestUp", 0, {{W, 120}, {R, 50}, {B, 10}, {S, 1}}},
      {"ForestUp", 8, {{W, 760}, {R, 290}, {B, 90}, {S, 9}}},
      {"MountainsUp", 1, {{W, 100}, {R, 180}, {B, 20}, {S, 5}, {G, 3}}},
      {"MountainsUp", 8, {{W, 380}, {R, 600}, {B, 90}, {S, 19}, {G, 10}}},
      {"BattleZoneUp", 0, {{W, 150}, {R, 100}, {S, 3}, {G, 1}}},
      {"BattleZoneUp", 4, {{W, 550}, {R, 340}, {S, 11}, {G, 5}}},
      {"RaftPassage", 3, {{W, 140}, {R, 70}, {B, 25}}},
      {"RaftPassage", 8, {{W, 240}, {R, 120}, {B, 50}}},
      {"ObeliskUp", 2, {{R, 140}, {S, 7}, {G, 6}}},
      {"FarmUp_X", 4, {{W, 340}, {R, 170}, {B, 80}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.item) + " stage " + std::to_string(row.stage));
    UpgradesStagesBalance& balance = Balance(row.item);
    EXPECT_TRUE(balance.UseFormulas());
    EXPECT_EQ(balance.GetPricesByStage(row.stage), row.prices);
    // Asking for a price has a side effect: the stage is written to the variable that the formulas
    // read. Whoever shares that variable sees the last stage asked for.
    EXPECT_EQ(balance.currentStage.Value(), static_cast<float>(row.stage)) << "the stage written is the one asked for";
  }
  EXPECT_EQ(Balance("DamageUp").GetPricesByType(W).size(), 18u);
  // The index in the list is the stage, so this is the wood price at stage 4, between 185 at stage
  // 3 and 610 at stage 8.
  EXPECT_EQ(Balance("DamageUp").GetPricesByType(W)[4], 250);
  EXPECT_EQ(Balance("BattleZoneUp").GetPriceByStageAndType(2, B), 0) << "bone is not priced there";
}

TEST_F(ShippedBalances, StageModePricesTheHomeFromItsSixPriceAssets) {
  UpgradesStagesBalance& home = Balance("HomeUpgrade");
  EXPECT_FALSE(home.UseFormulas());
  EXPECT_EQ(home.numberOfStages, 6);
  const StagePrices expected[] = {
      {{W, 12}, {R, 6}},
      {{W, 80}, {R, 30}, {B, 6}},
      {{W, 200}, {R, 80}, {B, 15}},
      {{W, 360}, {R, 150}, {B, 30}},
      {{W, 460}, {R, 180}, {B, 45}},
      {{W, 800}, {R, 300}, {B, 40}, {S, 20}},
  };
  for (int stage = 0; stage < 6; ++stage) EXPECT_EQ(home.GetPricesByStage(stage), expected[stage]) << stage;
  EXPECT_EQ(home.GetPricesByType(W), (std::vector<std::int32_t>{12, 80, 200, 360, 460, 800}));
  // A stage that does not list the kind contributes 0, which keeps the list one entry per stage
  // and its index equal to the stage.
  EXPECT_EQ(home.GetPricesByType(S), (std::vector<std::int32_t>{0, 0, 0, 0, 0, 20}));
  EXPECT_EQ(home.GetResourceTypes(5), (std::vector<PickupType>{W, R, B, S}));
  // Valid stages are 0 to 5; the stage after the last purchase has no price and throws instead of
  // being free.
  EXPECT_THROW((void)home.GetPricesByStage(6), std::out_of_range);
}

// ---------------------------------------------------------------- the rules, on small balances

struct SmallBalance {
  // One variable shared by the balance, which writes the stage to it, and by the formulas, which
  // read it as s.
  FloatVariable stage;
  UpgradesStagesBalance balance;
  // Held by pointer because the balance keeps references to these objects: their addresses stay
  // fixed when the vectors grow.
  std::vector<std::unique_ptr<StagePrice>> prices;
  std::vector<std::unique_ptr<Common::BalanceScripts::BalanceFormula>> formulas;

  // Stores the address of a member, so a SmallBalance must stay where it was built.
  SmallBalance() { balance.currentStage = FloatReference::Data(&stage); }
  // Appends a stage and returns its price, so that a test can damage it afterwards. Kinds and
  // amounts go into two parallel lists, and entry i of one belongs to entry i of the other.
  StagePrice& AddStage(std::vector<std::pair<PickupType, int>> entries) {
    auto& price = *prices.emplace_back(std::make_unique<StagePrice>());
    for (auto [type, amount] : entries) {
      price.resourceTypes.push_back(type);
      price.resourcePrices.push_back(IntReference(UseChoice::MemoryVariable, amount));
    }
    balance.stagePrices.emplace_back(&price);
    // Keeps the count in step with the list. A test that wants a mismatch has to set
    // numberOfStages after its last AddStage.
    balance.numberOfStages = static_cast<int>(balance.stagePrices.size());
    return price;
  }
  // Adds a kind and its formula at the same position of two parallel lists. It leaves useFormulas
  // and numberOfStages alone, so the test sets those itself.
  void AddFormula(PickupType type, const std::string& text) {
    auto& formula = *formulas.emplace_back(std::make_unique<Common::BalanceScripts::BalanceFormula>());
    formula.priceFormula = text;
    formula.variables.Set("s", NumericReference::Data(&stage));
    balance.resourceTypes.push_back(type);
    balance.balanceFormulas.emplace_back(&formula);
  }
};

// The full stage price adds both wood entries, 3 + 4 = 7, while the two queries by type stop at
// the first and give 3. Callers must not expect the two ways of asking to agree when a kind is
// repeated.
TEST(UpgradesStagesBalanceTest, AKindListedTwiceIsSummedForTheStageButCountedOnceByType) {
  SmallBalance small;
  small.AddStage({{W, 1}});
  small.AddStage({{W, 3}, {R, 5}, {W, 4}});
  EXPECT_EQ(small.balance.GetPricesByStage(1), (StagePrices{{W, 7}, {R, 5}}));
  EXPECT_EQ(small.balance.GetPricesByType(W), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(small.balance.GetPriceByStageAndType(1, W), 3);
  EXPECT_EQ(small.stage.value, 1.0f) << "the last stage queried";
}

TEST(UpgradesStagesBalanceTest, FormulaPricesTruncateAndReadTheStageWrittenFirst) {
  SmallBalance small;
  small.balance.useFormulas = true;
  small.balance.numberOfStages = 3;
  small.AddFormula(W, "9.99 + s");
  small.AddFormula(G, "2.5 * s");
  small.AddFormula(W, "1");
  // Wood is 9.99 cut to 9, plus 1 from the second formula. The gem formula gives 0 and stays in
  // the result as a zero price.
  EXPECT_EQ(small.balance.GetPricesByStage(0), (StagePrices{{W, 10}, {G, 0}}));
  // The stage has to be written before evaluation: with s = 1 the first formula gives 10.99, cut
  // to 10, plus 1, and 2.5 gems become 2.
  EXPECT_EQ(small.balance.GetPricesByStage(1), (StagePrices{{W, 11}, {G, 2}}));
  EXPECT_EQ(small.balance.GetPricesByType(W), (std::vector<std::int32_t>{9, 10, 11}));
  // -1 stages is formula mode whatever useFormulas says, and any stage can be asked for.
  small.balance.useFormulas = false;
  small.balance.numberOfStages = -1;
  // No upper bound applies without a stage count: 2.5 * 40 = 100.
  EXPECT_EQ(small.balance.GetPriceByStageAndType(40, G), 100);
  // There is no last stage to list up to, so the result is empty and not endless.
  EXPECT_TRUE(small.balance.GetPricesByType(W).empty());
}

TEST(UpgradesStagesBalanceTest, AConstantStageKeepsItsValueAndIsAContentFault) {
  Engine::LogCapture capture;
  SmallBalance small;
  small.balance.useFormulas = true;
  small.balance.numberOfStages = 5;
  small.AddFormula(W, "10 + s");
  small.balance.currentStage = FloatReference::Constant(0);
  // AddFormula bound s to the shared variable, so it is rebound here to a constant as well.
  small.formulas[0]->variables.Set("s", NumericReference::Constant(0));
  // Stage 3 cannot be written to a constant, so s remains 0 and the price is 10, not 13. The
  // attempt is logged, and pricing carries on.
  EXPECT_EQ(small.balance.GetPricesByStage(3), (StagePrices{{W, 10}}));
  EXPECT_EQ(capture.Count("Constant value modified"), 1);
  EXPECT_EQ(small.balance.ConfigurationFaults().size(), 1u);
}

TEST(UpgradesStagesBalanceTest, ConfigurationFaultsNameWhatCannotBePriced) {
  SmallBalance small;
  EXPECT_TRUE(small.balance.ConfigurationFaults().empty());
  // Leaves a stage that names one kind and no amount for it, the second fault expected below.
  small.AddStage({{W, 1}}).resourcePrices.clear();
  // Set after AddStage, which had just made the count 1, to get the first fault.
  small.balance.numberOfStages = 2;
  const auto faults = small.balance.ConfigurationFaults();
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0], "numberOfStages is 2 but stagePrices has 1 entries");
  EXPECT_NE(faults[1].find("lists 1 kinds and 0 prices"), std::string::npos);
  // Stage 1 is within the declared count of 2 but has no price behind it, so the lookup throws.
  EXPECT_THROW((void)small.balance.GetPricesByStage(1), std::out_of_range);

  SmallBalance formulas;
  formulas.balance.useFormulas = true;
  formulas.AddFormula(W, "1");
  formulas.balance.resourceTypes.push_back(R);  // no formula for it
  EXPECT_EQ(formulas.balance.ConfigurationFaults(),
            (std::vector<std::string>{"balanceFormulas has 1 entries for 2 resourceTypes"}));
  // Wood does have a formula, yet the whole stage fails because rock has none; no partial price is
  // returned.
  EXPECT_THROW((void)formulas.balance.GetPricesByStage(0), std::out_of_range);
}

}  // namespace
