// A construction site on the real frame loop: the player's constructer throws delivery pickups
// that fly to the site's picker; the site takes only what the player holds, advances its stages at
// their prices, saves what is left, and survives a second run on the same store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Content/Validate.h"
#include "engine/Core/Find.h"
#include "engine/Core/Log.h"
#include "engine/UI/Graphics.h"
#include "engine/UI/RectTransform.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/GameUI/HudCounter.h"
#include "game/Gameplay/Building/BuildingConstructer.h"
#include "game/Gameplay/Building/BuildingConstruction.h"
#include "game/Gameplay/Building/BuildingStages.h"
#include "game/Gameplay/Building/ConstructDelayed.h"
#include "game/Gameplay/Building/ConstructionUI.h"
#include "game/Gameplay/Building/PickerBuilding.h"
#include "game/Gameplay/Building/ResourcePanelUI.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/Player/PlayerReferenceTable.h"
#include "game/Gameplay/Shop/StagePrice.h"
#include "game/Gameplay/Shop/UpgradesStagesBalance.h"
#include "tests/game/Gameplay/Gathering/PickupTestSupport.h"
#include "tests/support/SaveRecords.h"
#include "tests/support/TempContent.h"

namespace {

using namespace PickupTesting;
using Common::ConstantsAndEnums::Enums::BuildingType;
using Gameplay::Building::BuildingConstructer;
using Gameplay::Building::BuildingConstruction;
using Gameplay::Building::BuildingStages;
using Gameplay::Building::PickerBuilding;
using Gameplay::Shop::StagePrice;
using Gameplay::Shop::UpgradesStagesBalance;

constexpr PickupType W = PickupType::Wood;
constexpr PickupType R = PickupType::Rock;
constexpr PickupType B = PickupType::Bone;

// A world with a player, a spawner of delivery pickups and a site with priced stages. AddStage
// comes before AddSite, since the site reads the balance once it runs; AddPlayer and AddSite place
// the two within reach of each other, and RunUntilQuiet lets the deliveries happen. The prices,
// visuals and balance belong to the fixture, so one test can build several sites from them.
class BuildingConstructionTest : public PickupFixture {
protected:
  BuildingConstructionTest() {
    rockTemplate = MakePickupTemplate("RockPickup", R);
    boneTemplate = MakePickupTemplate("BonePickup", B);
    buildSpawner.SetName("ConstructionSpawner");
    // No wait before a thrown pickup flies, which keeps the runs short.
    buildSpawner.pullingStartDelay = FloatReference::Constant(0.0f);
    buildSpawner.pickupLayer = Layers::Pickup_ForBuilding.mask;
    buildSpawner.groundLayer = Layers::Floor.mask;
    // The pool comes from PickupFixture and is shared with its other pickups.
    buildSpawner.SetPickupObjectPool(pool.get());
    // The balance keeps its current stage in this variable by pointer, so both live in the
    // fixture.
    balance.currentStage = FloatReference::Data(&stageVariable);
    // Created inactive, as sources for the copies a site shows; the names let ShownVisual tell
    // which stage is on view.
    for (const char* name : {"Stage0", "Stage1", "Stage2", "Built"}) {
      auto* visual = Engine::GameObject::Create(name);
      visual->SetActive(false);
      visuals.push_back(visual);
    }
  }

  // Adds one stage with its price per kind; an empty list makes a stage that costs nothing.
  void AddStage(std::vector<std::pair<PickupType, int>> entries) {
    // Each price is allocated on its own because the balance keeps its address: growing the vector
    // moves the owning pointers but not the prices.
    auto& price = *prices.emplace_back(std::make_unique<StagePrice>());
    for (auto [type, amount] : entries) {
      price.resourceTypes.push_back(type);
      price.resourcePrices.push_back(IntReference(UseChoice::MemoryVariable, amount));
    }
    balance.stagePrices.emplace_back(&price);
    // Kept in step with the list, since a site takes its last stage from this number.
    balance.numberOfStages = static_cast<int>(balance.stagePrices.size());
  }

  // The player at the origin: its constructer and the trigger a site recognises it by.
  BuildingConstructer* AddPlayer() {
    auto* player = Engine::GameObject::Create("Player");
    player->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    // Kinematic, so the player stays where a test puts it instead of falling, while its trigger
    // can still meet the site's zone.
    player->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* trigger = player->AddComponent<Engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.5f);
    auto* constructer = player->AddComponent<BuildingConstructer>();
    constructer->woodPickup = pickupTemplate;
    constructer->rockPickup = rockTemplate;
    constructer->bonePickup = boneTemplate;
    constructer->pickupSpawner = &buildSpawner;
    // A site finds the constructer through this table on the object that entered its zone; without
    // it the player would not be recognised.
    player->AddComponent<Gameplay::Player::PlayerReferenceTable>()->buildingConstructer = constructer;
    return constructer;
  }

  // A site 3 m away whose zone (radius 4) holds the player, its picker at the site's centre.
  BuildingConstruction* AddSite(int spawnCount = 10, std::size_t visualCount = 4,
                                BuildingType type = BuildingType::MainBuilding) {
    auto* site = Engine::GameObject::Create("Site");
    // Inactive while it is being put together, and activated at the end, so that no component
    // starts with half its references.
    site->SetActive(false);
    site->transform()->SetPosition({3.0f, 0.5f, 0.0f});
    site->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* zone = site->AddComponent<Engine::SphereCollider>();
    zone->SetIsTrigger(true);
    zone->SetRadius(4.0f);
    auto* container = Engine::GameObject::Create("Visuals");
    container->transform()->SetParent(site->transform(), false);
    auto* stages = site->AddComponent<BuildingStages>();
    // The type is given to both components: it is the prefix of the saved keys, such as
    // "MainBuildingStage", and must be the same in both.
    stages->buildingType = type;
    stages->visualContainer = container->transform();
    // visualCount can be at most 4, the number of visuals the fixture makes. A working site needs
    // one more than it has stages, for the finished look.
    for (std::size_t i = 0; i < visualCount; ++i) stages->stageVisuals.emplace_back(visuals[i]);
    auto* construction = site->AddComponent<BuildingConstruction>();
    construction->buildingType = type;
    construction->buildingStages = stages;
    construction->upgradesStagesBalance = &balance;
    // One throw at most every 0.12 s, each carrying up to spawnCount units, so 20 wood at 10 a
    // throw needs two pickups.
    construction->delayBetweenPullsInSeconds = 0.12f;
    construction->spawnCountAtATime = IntReference(UseChoice::MemoryVariable, spawnCount);
    auto* pickerObject = Engine::GameObject::Create("Picker");
    pickerObject->transform()->SetParent(site->transform(), false);
    auto* picker = pickerObject->AddComponent<PickerBuilding>();
    picker->pickRadius = FloatReference::Constant(0.6f);
    picker->maximumPickCount = IntReference(UseChoice::MemoryVariable, 16);
    picker->pickupLayer = {LayerFlag::PickupForBuilding};
    picker->buildingConstruction = construction;
    // Deliveries fly to the picker's own transform and so end up within its pick radius.
    construction->pullTransform = pickerObject->transform();
    // The callback writes to the fixture. The subscriptions are its last member and so are
    // destroyed first, before anything the callback touches.
    subscriptions.push_back(construction->OnConstructionFinish.Subscribe([this] { ++finished; }));
    site->SetActive(true);
    return construction;
  }

  // Gives the name of the one visual on show without its "(Clone)" suffix, or text such as "2
  // visuals" when there is not exactly one. A failed comparison then says whether the wrong visual
  // was shown or the wrong number of them.
  static std::string ShownVisual(const BuildingConstruction& site) {
    const auto& children = site.transform()->Find("Visuals")->children();
    return children.size() == 1
               ? children[0]->gameObject()->name().substr(0, children[0]->gameObject()->name().find("(Clone)"))
               : std::to_string(children.size()) + " visuals";
  }

  [[nodiscard]] int Stored(int stage, PickupType kind) const {
    // Builds for example "MainBuildingConstructionStageRemaining0Wood". The default of -1 sets a
    // key that was never written apart from a stored 0, which means paid in full. The prefix is
    // fixed, so this works for MainBuilding sites only.
    return store.GetInt("MainBuildingConstructionStageRemaining" + std::to_string(stage) + Engine::EnumToString(kind),
                        -1);
  }

  // Steps until nothing is in flight and nothing more is thrown, checking the stock each frame.
  void RunUntilQuiet(BuildingConstructer& constructer, float seconds = 8.0f) {
    // Runs the full time instead of stopping at the first calm frame, because there are pauses
    // between throws in which nothing is in flight either. The time must be long enough for all
    // expected deliveries to land.
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      world().Step(kFrame);
      for (PickupType kind : {W, R, B}) {
        // The rule behind the whole delivery: what is under way is still part of the stock until
        // it lands, so it can never exceed the stock. If it did, a landing would take more than
        // the player has.
        ASSERT_GE(ResourcesManager::GetResourceAmount(kind), constructer.InFlight(kind))
            << "more in flight than held, frame " << frame;
      }
    }
    // Everything thrown must also have arrived or been given back by the end.
    for (PickupType kind : {W, R, B}) EXPECT_EQ(constructer.InFlight(kind), 0) << Engine::EnumToString(kind);
  }

  Engine::GameObject* rockTemplate = nullptr;
  Engine::GameObject* boneTemplate = nullptr;
  PickupSpawner buildSpawner;
  Common::DataStructures::NumberVariables::FloatVariable stageVariable;
  UpgradesStagesBalance balance;
  std::vector<std::unique_ptr<StagePrice>> prices;
  std::vector<Engine::GameObject*> visuals;
  int finished = 0;
  std::vector<Engine::Subscription> subscriptions;
};

TEST_F(BuildingConstructionTest, ASitePullsOnlyWhatThePlayerHoldsAndWaitsAtZero) {
  AddStage({{W, 20}});
  AddStage({{R, 10}});
  ResourcesManager::AddResources(W, 13);
  BuildingConstructer* player = AddPlayer();
  BuildingConstruction* site = AddSite();
  RunUntilQuiet(*player);

  EXPECT_EQ(ResourcesManager::GetResourceAmount(W), 0);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(R), 0);
  EXPECT_EQ(site->CurrentStage(), 0);
  // 13 held against a price of 20 leaves 7. The last throw has to be smaller than 10 for this to
  // come out even.
  EXPECT_EQ(site->GetRemainingByType(W), 7);
  EXPECT_EQ(Stored(0, W), 7) << "the credit is in the store";
  EXPECT_EQ(Infrastructure::PlayerProgress::SaveLoadService().LoadResources()[W], 0) << "and so is the stock";
  // Every stage has its own saved remainder, and the later one holds its full price from the
  // start.
  EXPECT_EQ(Stored(1, R), 10) << "the next stage is untouched";
  EXPECT_EQ(ShownVisual(*site), "Stage0");
  EXPECT_EQ(finished, 0);

  // More wood brought later is pulled on the next visit of the pull.
  ResourcesManager::AddResources(W, 30);
  RunUntilQuiet(*player);
  // Only the missing 7 of the 30 are taken. The next stage asks for rock, of which there is none,
  // so the pull stops and 23 wood are left.
  EXPECT_EQ(ResourcesManager::GetResourceAmount(W), 23);
  EXPECT_EQ(site->CurrentStage(), 1);
  EXPECT_EQ(store.GetInt("MainBuildingStage"), 1);
  EXPECT_EQ(ShownVisual(*site), "Stage1");
}

// What a full build takes from the stock is exactly the sum of its stage prices, per kind.
TEST_F(BuildingConstructionTest, AFullBuildTakesExactlyItsPricesAndFinishesOnce) {
  struct Case {
    BuildingType type;
    std::vector<std::vector<std::pair<PickupType, int>>> stages;
    int wood, rock, bone;  // the prices' totals
  };
  const std::vector<Case> cases = {{BuildingType::MainBuilding, {{{W, 20}}, {{R, 10}}}, 20, 10, 0},
                                   {BuildingType::BlacksmithHub01, {{{W, 60}}, {{R, 35}}}, 60, 35, 0},
                                   {BuildingType::HospitalHub01, {{{W, 50}}, {{R, 55}, {B, 10}}}, 50, 55, 10}};
  BuildingConstructer* player = AddPlayer();
  for (const Case& c : cases) {
    const std::string type = Engine::EnumToString(c.type);
    SCOPED_TRACE(type);
    // The balance is emptied before the prices, because it refers to them.
    balance.stagePrices.clear();
    prices.clear();
    finished = 0;
    for (const auto& stage : c.stages) AddStage(stage);
    // Brings each kind to exactly 100 whatever the case before left, so that 100 less the stock is
    // what this build has taken.
    for (PickupType kind : {W, R, B})
      ResourcesManager::AddResources(kind, 100 - ResourcesManager::GetResourceAmount(kind));
    BuildingConstruction* site = AddSite(10, 4, c.type);
    // The larger builds need more throws than the default time is meant for: 50 wood, 55 rock and
    // 10 bone are at least twelve pickups of 10.
    RunUntilQuiet(*player, 12.0f);
    EXPECT_EQ(100 - ResourcesManager::GetResourceAmount(W), c.wood);
    EXPECT_EQ(100 - ResourcesManager::GetResourceAmount(R), c.rock);
    EXPECT_EQ(100 - ResourcesManager::GetResourceAmount(B), c.bone);
    EXPECT_TRUE(site->IsFinished());
    // A finished site switches itself off, so it stops pulling although the player is still in its
    // zone with stock left.
    EXPECT_FALSE(site->enabled());
    EXPECT_EQ(finished, 1);
    // The saved stage of a finished building equals its number of stages, one past the last index.
    // A restart recognises it as finished by that.
    EXPECT_EQ(store.GetInt(type + "Stage"), 2);
    EXPECT_EQ(ShownVisual(*site), "Stage2") << "the finished visual, at index numberOfStages";
    // Removed at once so that the next case has the place, the player and the deliveries to
    // itself.
    Engine::DestroyImmediate(site->gameObject());
    world().Step(kFrame);
  }
}

TEST_F(BuildingConstructionTest, AHalfDeliveredStageSurvivesASecondRunOnTheSameStore) {
  AddStage({{W, 20}});
  AddStage({{R, 10}});
  ResourcesManager::AddResources(W, 8);
  BuildingConstructer* player = AddPlayer();
  AddSite();
  RunUntilQuiet(*player);
  // 8 of 20 delivered. An ASSERT, because the second half of the test means nothing without a
  // half-paid stage in the store.
  ASSERT_EQ(Stored(0, W), 12);

  // A new site and a new resources record on the same store, as a restarted game has.
  Engine::DestroyImmediate(Engine::FindObjectOfType<BuildingConstruction>()->gameObject());
  Engine::DestroyImmediate(player->gameObject());
  // The stock held in memory is dropped after the old site and player are gone, so neither can act
  // on the emptied record.
  ResourcesManager::Reset();
  ResourcesManager::SetSaveLoadService(&saveLoad);
  world().Step(kFrame);
  BuildingConstruction* again = AddSite();
  world().Step(kFrame);
  EXPECT_EQ(again->CurrentStage(), 0);
  // Had the site started over from its price, this would be 20.
  EXPECT_EQ(again->GetRemainingByType(W), 12);
  // GetRemainingByType looks at the current stage, which wants only wood; the total counts the
  // later stages as well and so sees the rock.
  EXPECT_EQ(again->GetTotalRemainingByType(R), 10) << "the untouched stage keeps its price";
  EXPECT_EQ(ResourcesManager::GetResourceAmount(W), 0);
  EXPECT_EQ(ShownVisual(*again), "Stage0");
}

// The crediting rules, without flights: a delivery spills into the next stage's need of its kind,
// a stage whose prices are all zero is skipped at the start, a kind no stage needs is dropped.
TEST_F(BuildingConstructionTest, ACreditSpillsIntoTheNextStageAndAFreeStageIsSkipped) {
  AddStage({});
  AddStage({{W, 3}});
  AddStage({{W, 4}});
  BuildingConstruction* site = AddSite();
  world().Step(kFrame);
  EXPECT_EQ(site->CurrentStage(), 1) << "the free stage is skipped";
  // 3 of the 5 finish stage 1 and the other 2 go towards the 4 wood of stage 2, leaving 2. A
  // single call can thus both advance the stage and pay into the next.
  site->AddResources(W, 5);
  EXPECT_EQ(site->CurrentStage(), 2);
  EXPECT_EQ(site->GetRemainingByType(W), 2);
  EXPECT_EQ(Stored(2, W), 2);
  EXPECT_EQ(ShownVisual(*site), "Stage2");
  site->AddResources(R, 5);
  // The rock changed nothing: no stage asks for it, so it is neither credited nor kept for later.
  EXPECT_EQ(site->GetStageRemaining(), 2);
  // 2 finish the building and the other 7 find no stage to go to. The finish is still reported
  // once.
  site->AddResources(W, 9);
  EXPECT_TRUE(site->IsFinished());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(store.GetInt("MainBuildingStage"), 3);
}

TEST_F(BuildingConstructionTest, ASavedStageBeyondTheLastIsNamedReadsFinishedAndIsNotRewritten) {
  AddStage({{W, 20}});
  AddStage({{R, 10}});
  store.SetInt("MainBuildingStage", 5);
  // Started before the site exists, so that a message from its first step is caught.
  Engine::LogCapture log;
  BuildingConstruction* site = AddSite();
  world().Step(kFrame);
  EXPECT_TRUE(site->IsFinished());
  EXPECT_EQ(
      log.CountContaining("Construction site 'Site' (MainBuilding): the saved stage 5 is beyond its last stage 2"), 1);
  // The stored 5 is left as it is. Lowering it to 2 would lose progress if the building later gets
  // more stages.
  EXPECT_EQ(store.GetInt("MainBuildingStage"), 5);
  // A site that reads as finished writes no remainders either, so the store does not fill with
  // keys for stages it will not build.
  EXPECT_FALSE(store.HasKey("MainBuildingConstructionStageRemaining0Wood"));
}

// A farm's second stage asks for an egg, which no pull throws: the site stops after its first
// stage, takes no egg, throws nothing more and does not log the egg as unsupported.
TEST_F(BuildingConstructionTest, AFarmWaitingForItsEggNeitherThrowsNorCredits) {
  AddStage({{W, 20}});
  AddStage({{PickupType::DinoEgg, 1}});
  ResourcesManager::AddResources(W, 50);
  ResourcesManager::AddResources(PickupType::DinoEgg, 2);
  BuildingConstructer* player = AddPlayer();
  BuildingConstruction* site = AddSite();
  RunUntilQuiet(*player);
  // The wood stage must be done first; the checks below are about the quiet time after it.
  ASSERT_EQ(site->CurrentStage(), 1);
  // A new capture after the first run, so that throws for the wood stage are not counted.
  Engine::LogCapture log;
  RunUntilQuiet(*player, 3.0f);
  EXPECT_EQ(log.CountContaining("Delivery thrown"), 0);
  EXPECT_EQ(log.CountContaining("Unsupported spawn type"), 0);
  EXPECT_EQ(site->CurrentStage(), 1);
  EXPECT_FALSE(site->IsFinished());
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(site->GetRemainingByType(PickupType::DinoEgg), 1);
  EXPECT_EQ(site->InFlight(PickupType::DinoEgg), 0);
  EXPECT_EQ(player->InFlight(PickupType::DinoEgg), 0);
  EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::DinoEgg), 2);
  // 50 less the 20 of the first stage. The player stays in the zone with wood and eggs all this
  // time, so nothing but the site's own need holds the throws back.
  EXPECT_EQ(ResourcesManager::GetResourceAmount(W), 30);
  EXPECT_EQ(ShownVisual(*site), "Stage1");
  EXPECT_TRUE(site->ConfigurationFaults().empty()) << "an egg price is not a content fault";
}

TEST_F(BuildingConstructionTest, ContentFaultsNameTheSite) {
  AddStage({{W, 20}});
  AddStage({{PickupType::Gem, 1}, {PickupType::Skull, 2}});
  // Two visuals for two stages, one short of the finished look, which gives the first of the three
  // faults.
  BuildingConstruction* site = AddSite(10, 2);
  const std::vector<std::string> faults = site->ConfigurationFaults();
  // One fault for the visuals and then one per price that cannot be thrown, in the order of the
  // price. Both bad kinds are reported; the check does not stop at the first.
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0],
            "Construction site 'Site' (MainBuilding) has 2 stage visuals for 2 stages; it needs 3 (one per stage and "
            "the finished one)");
  EXPECT_EQ(faults[1],
            "Construction site 'Site' (MainBuilding): stage 1 asks for Gem, which the constructer cannot throw");
  EXPECT_EQ(faults[2],
            "Construction site 'Site' (MainBuilding): stage 1 asks for Skull, which the constructer cannot throw");
}

// Content validation runs the same rules over every template holding a site.
TEST(BuildingContentChecksTest, ValidationNamesTheFileTheFieldAndTheSite) {
  TestSupport::TempContent content;
  // The smallest content that breaks both rules: a site without visuals, and a single stage priced
  // in Skull. The references between the files have to resolve, so that validation can follow them
  // from the site through the balance to the price.
  content.Write({
      {"Data/Stage0.json", R"({ "$type": "StagePrice", "resourceTypes": ["Skull"],
                                "resourcePrices": [{ "useChoice": "Constant", "constantValue": 3 }] })"},
      {"Data/Stage.json", R"({ "$type": "FloatVariable", "value": 0 })"},
      {"Data/Balance.json", R"({ "$type": "UpgradesStagesBalance", "numberOfStages": 1,
          "currentStage": { "useChoice": "DataVariable", "dataVariable": { "$ref": "Data/Stage" } },
          "stagePrices": [{ "$ref": "Data/Stage0" }] })"},
      {"Prefabs/Hub.json", R"({ "$template": true, "children": [ { "name": "Home", "components": [
          { "$type": "BuildingStages", "buildingType": "MainBuilding" },
          { "$type": "BuildingConstruction", "buildingType": "MainBuilding",
            "buildingStages": { "$ref": "Home#BuildingStages" }, "upgradesStagesBalance": { "$ref": "Data/Balance" } }
        ] } ] })"},
  });
  const auto faults = Engine::ValidateContent(content.root());
  // The expected text is only the beginning of the message, which goes on to say how many visuals
  // are needed. Both faults are reported on the balance field of the template, which is where the
  // stages are named.
  EXPECT_TRUE(TestSupport::HasFault(faults, "Prefabs/Hub.json", "Home#BuildingConstruction.upgradesStagesBalance",
                                    "Construction site 'Home' (MainBuilding) has 0 stage visuals for 1 stages"))
      << TestSupport::Dump(faults);
  EXPECT_TRUE(TestSupport::HasFault(faults, "Prefabs/Hub.json", "Home#BuildingConstruction.upgradesStagesBalance",
                                    "stage 0 asks for Skull, which the constructer cannot throw"))
      << TestSupport::Dump(faults);
}

// The panel over a site: one line per kind the building still needs, in kind order, each showing
// delivered / needed over all stages; a kind paid in full drops out, and the panel shows only
// while the player stands in the zone.
TEST_F(BuildingConstructionTest, TheConstructionPanelShowsExactlyTheKindsStillNeeded) {
  AddStage({{W, 20}});
  AddStage({{R, 10}, {B, 5}});
  // Enough for the wood stage and nothing else, so the first run ends with wood paid and the other
  // two kinds open.
  ResourcesManager::AddResources(W, 20);
  BuildingConstructer* player = AddPlayer();
  BuildingConstruction* site = AddSite();

  auto* line = Engine::GameObject::Create("Line");
  // The line is a pattern for the panel to copy, and stays hidden itself. Its position and height
  // (-90 and 44) are what the layout checks below are computed from.
  line->SetActive(false);
  auto* lineRect = line->AddComponent<Engine::RectTransform>();
  lineRect->anchoredPosition = {0.0f, -90.0f};
  lineRect->sizeDelta = {150.0f, 44.0f};
  auto* current = Engine::GameObject::Create("Current")->AddComponent<Engine::Text>();
  auto* needed = Engine::GameObject::Create("Needed")->AddComponent<Engine::Text>();
  current->transform()->SetParent(line->transform(), false);
  needed->transform()->SetParent(line->transform(), false);
  auto* lineUi = line->AddComponent<Gameplay::Building::ResourcePanelUI>();
  lineUi->currentResourceAmount = current;
  lineUi->neededResourceAmount = needed;
  auto* panelObject = Engine::GameObject::Create("Panel");
  panelObject->transform()->SetParent(site->transform(), false);
  auto* group = Engine::GameObject::Create("Lines");
  group->transform()->SetParent(panelObject->transform(), false);
  // Hidden at first, so that a visible group is the panel's doing.
  group->SetActive(false);
  auto* ui = panelObject->AddComponent<Gameplay::Building::ConstructionUI>();
  ui->buildingConstruction = site;
  ui->verticalResourceGroup = group->transform();
  ui->resourceUiPanel = line;

  // Reads a line the way the player sees it, for example "4/10", and gives "none" when the kind
  // has no line.
  auto labels = [&](PickupType kind) {
    for (auto* shown : group->GetComponentsInChildren<Gameplay::Building::ResourcePanelUI>())
      if (shown->ResourceType() == kind)
        return shown->currentResourceAmount->text + "/" + shown->neededResourceAmount->text;
    return std::string("none");
  };
  world().Step(kFrame);
  world().Step(kFrame);
  // All kinds of all stages are listed at once, though rock and bone belong to the second stage.
  EXPECT_EQ(ui->ShownKinds(), (std::vector<PickupType>{W, R, B}));
  EXPECT_TRUE(ui->IsShown()) << "the player is in the zone";
  RunUntilQuiet(*player);
  EXPECT_EQ(ui->ShownKinds(), (std::vector<PickupType>{R, B})) << "the wood is paid";
  EXPECT_EQ(labels(R), "0/10");
  auto lineY = [&](PickupType kind) {
    for (auto* shown : group->GetComponentsInChildren<Gameplay::Building::ResourcePanelUI>())
      if (shown->ResourceType() == kind) return shown->GetComponent<Engine::RectTransform>()->anchoredPosition.y;
    // No line is expected at 0, so a missing one fails the comparisons below.
    return 0.0f;
  };
  EXPECT_FLOAT_EQ(lineY(R), -90.0f) << "the lines close up where the wood was";
  // The second line sits one line height plus the spacing below the first. Rock has moved up to
  // the pattern's own position, so the rows are placed again when a kind drops out.
  EXPECT_FLOAT_EQ(lineY(B), -90.0f - 44.0f - ui->lineSpacing);

  ResourcesManager::AddResources(R, 4);
  RunUntilQuiet(*player);
  // The stage stays open with 6 rock missing, and the line counts what was delivered against the
  // full price, not what is left.
  EXPECT_EQ(labels(R), "4/10");
  ResourcesManager::AddResources(R, 6);
  RunUntilQuiet(*player);
  EXPECT_EQ(ui->ShownKinds(), (std::vector<PickupType>{B}));

  // 27 m from the site, far outside its zone of radius 4.
  player->transform()->SetPosition({30.0f, 0.5f, 0.0f});
  world().Step(kFrame);
  world().Step(kFrame);
  EXPECT_FALSE(ui->IsShown()) << "hidden once the player has left the zone";
  player->transform()->SetPosition({0.0f, 0.5f, 0.0f});
  ResourcesManager::AddResources(B, 5);
  RunUntilQuiet(*player);
  EXPECT_TRUE(site->IsFinished());
  EXPECT_TRUE(ui->ShownKinds().empty());
  // The player is back in the zone here, so it is the finished building that hides the panel.
  EXPECT_FALSE(ui->IsShown());
}

// A HUD made before any constructer finds the one that comes later (it looks now and then, not
// every frame), forgets it when it is destroyed and finds the next one.
TEST_F(BuildingConstructionTest, TheHudFindsAConstructerThatComesAfterIt) {
  // The price is higher than the stock of 12, so the site has reason to pull everything there is.
  AddStage({{W, 30}});
  ResourcesManager::AddResources(W, 12);
  auto* hud = Engine::GameObject::Create("Hud")->AddComponent<GameUI::HudCounter>();
  hud->resource = W;
  // Long enough for the HUD to have looked for a constructer and found none; it must go on showing
  // the plain stock.
  for (int frame = 0; frame < 40; ++frame) world().Step(kFrame);
  EXPECT_EQ(hud->CurrentText(), "12");

  // Counted once found: the stock less a flight under way (until then the HUD shows the stock).
  auto countsFlightOf = [&](BuildingConstructer& constructer) {
    for (int frame = 0; frame < 40; ++frame) {
      world().Step(kFrame);
      const long long stock = ResourcesManager::GetResourceAmount(W);
      // Something must be in flight for the match to count, as otherwise the plain stock would
      // satisfy it. Returning at the first match also leaves that flight under way, so the player
      // is destroyed below with a delivery still booked.
      if (constructer.InFlight(W) > 0 && hud->CurrentText() == std::to_string(stock - constructer.InFlight(W)))
        return true;
    }
    return false;
  };
  BuildingConstructer* player = AddPlayer();
  AddSite();
  EXPECT_TRUE(countsFlightOf(*player));

  world().DestroyImmediate(player->gameObject());
  // Checked without a step in between: the HUD must let go of the constructer at the moment it is
  // destroyed, not at its next look.
  EXPECT_EQ(hud->CurrentText(), std::to_string(ResourcesManager::GetResourceAmount(W)))
      << "a destroyed constructer is forgotten";
  // A second constructer has to be found by the same occasional search, so the first find must not
  // have ended it.
  EXPECT_TRUE(countsFlightOf(*AddPlayer()));
}

// The HUD counts the stock less what flies to a site: never below zero, and a pickup that is lost
// on its way (recalled to the pool) gives its amount back to the count and to the next pull.
TEST_F(BuildingConstructionTest, TheHudShowsTheStockLessWhatIsInFlightAndALostPickupGivesItBack) {
  AddStage({{W, 30}});
  ResourcesManager::AddResources(W, 12);
  BuildingConstructer* player = AddPlayer();
  auto* hud = Engine::GameObject::Create("Hud")->AddComponent<GameUI::HudCounter>();
  hud->resource = W;
  // Read before the first step, so the text is right from the start and not only after a frame.
  EXPECT_EQ(hud->CurrentText(), "12");
  BuildingConstruction* site = AddSite();

  // Two steps are enough for the zone to notice the player and for the first throw, and too few
  // for it to land.
  world().Step(kFrame);
  world().Step(kFrame);
  ASSERT_EQ(player->InFlight(W), 10) << "one pickup of 10 is thrown";
  // 12 held less 10 under way. The stock itself is unchanged, as it is paid on landing.
  EXPECT_EQ(hud->CurrentText(), "2");
  EXPECT_EQ(ResourcesManager::GetResourceAmount(W), 12) << "the stock changes only when it lands";

  // Lost on its way: its booking goes back to the player and the site.
  for (auto* pickup : Engine::FindObjectsOfType<Gameplay::Gathering::Pickup>())
    if (pickup->pickupType == W && pickup->rootOfPickup) pickup->rootOfPickup->SetActive(false);
  player->transform()->SetPosition({30.0f, 0.5f, 0.0f});  // out of the zone: nothing more is thrown
  world().Step(kFrame);
  world().Step(kFrame);
  // Both sides keep their own count of the same flight: the player so as not to promise wood
  // twice, the site so as not to pull more than it needs. A lost pickup has to be cleared from
  // both, or the next pull would come up short.
  EXPECT_EQ(player->InFlight(W), 0);
  EXPECT_EQ(site->InFlight(W), 0);
  EXPECT_EQ(hud->CurrentText(), "12");

  player->transform()->SetPosition({0.0f, 0.5f, 0.0f});
  for (int frame = 0; frame < static_cast<int>(8.0f / kFrame); ++frame) {
    world().Step(kFrame);
    ASSERT_GE(std::stoi(hud->CurrentText()), 0) << "frame " << frame;
    // Holds on each frame, including those in which a pickup lands: the stock and the amount in
    // flight must drop together, or the number would jump for a frame.
    ASSERT_EQ(std::stoi(hud->CurrentText()), ResourcesManager::GetResourceAmount(W) - player->InFlight(W));
  }
  EXPECT_EQ(hud->CurrentText(), "0");
  // 30 less 12. If the lost 10 had not been given back, only the other 2 could have been
  // delivered, leaving 28.
  EXPECT_EQ(site->GetRemainingByType(W), 18) << "all 12 delivered, none lost twice";
}

// Keeps the record of world facts in memory and counts the saves, so a test can tell a fact that
// was written from one that was also saved.
class FakeProgress final : public Gameplay::Levels::IWorldProgress {
public:
  Gameplay::Tutorial::WorldTriggers& WorldTriggers() override { return record; }
  void SaveWorldTriggers() override { ++saves; }
  int UpgradeLevel(Common::ConstantsAndEnums::LevelType) override { return 0; }
  Gameplay::Tutorial::WorldTriggers record;
  int saves = 0;
};

// A building finished by something else than deliveries: its stage is raised (never lowered), the
// site is enabled, and after the delay the constructed fact is written and saved once.
TEST_F(BuildingConstructionTest, ConstructDelayedSavesItsStageAndRecordsTheBuildingOnceAfterItsDelay) {
  FakeProgress progress;
  // Installed globally while progress is a local of this test, so it is taken out again at the
  // end.
  Gameplay::Levels::WorldProgress::Install(&progress);
  AddStage({{W, 20}});
  AddStage({{R, 10}});
  BuildingConstruction* site = AddSite(10, 4, BuildingType::DinoFarmTriceratops);
  // Switched off beforehand to show that the delayed construction turns it on.
  site->SetEnabled(false);
  auto* delayed = site->gameObject()->AddComponent<Gameplay::Building::ConstructDelayed>();
  delayed->buildingConstruction = site;
  delayed->buildingStages = site->buildingStages;
  delayed->stageToSaveOnConstruction = 2;
  delayed->delay = 1.0f;
  int constructed = 0;
  delayed->onConstructed.AddListener([&] { ++constructed; });

  delayed->ConstructionWithDelayedEvent();
  // The second call must not start a second delay: one event and one save are expected below.
  delayed->ConstructionWithDelayedEvent();
  // The stage is saved at once, while the constructed fact waits for the delay, so the progress of
  // the building does not depend on the wait being completed.
  EXPECT_EQ(store.GetInt("DinoFarmTriceratopsStage"), 2);
  EXPECT_TRUE(site->enabled());
  // 0.9 s and then 0.3 s more: the two runs lie on either side of the delay of 1 s, with room for
  // rounding in the frame count.
  for (int frame = 0; frame < static_cast<int>(0.9f / kFrame); ++frame) world().Step(kFrame);
  EXPECT_FALSE(progress.record.IsBuildingConstructed(BuildingType::DinoFarmTriceratops)) << "not before its delay";
  for (int frame = 0; frame < static_cast<int>(0.3f / kFrame); ++frame) world().Step(kFrame);
  EXPECT_TRUE(progress.record.IsBuildingConstructed(BuildingType::DinoFarmTriceratops));
  EXPECT_EQ(constructed, 1);
  EXPECT_EQ(progress.saves, 1);

  // The saved stage only rises.
  store.SetInt("DinoFarmTriceratopsStage", 3);
  // A separate component, because the first one has already done its work. It asks for stage 1
  // against a stored 3, and the higher value stays.
  auto* later = site->gameObject()->AddComponent<Gameplay::Building::ConstructDelayed>();
  later->buildingStages = site->buildingStages;
  later->stageToSaveOnConstruction = 1;
  later->ConstructionWithDelayedEvent();
  EXPECT_EQ(store.GetInt("DinoFarmTriceratopsStage"), 3);
  Gameplay::Levels::WorldProgress::Install(nullptr);
}

}  // namespace
