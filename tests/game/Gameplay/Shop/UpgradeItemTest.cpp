// Buying upgrades: the shipped items pay their track's current price, raise the saved level and
// its mirror together and write both to the save, or take nothing when a kind is short; the free
// offer; maximum levels; and the saved-level operations with the hub gates' stages.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/ProgressEvents.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Shop/UpgradeItem.h"
#include "game/Gameplay/Shop/UpgradeLevel.h"
#include "game/Gameplay/Shop/UpgradesStagesBalance.h"
#include "game/Gameplay/Shop/WorldLevel.h"
#include "game/Harbinvale/IHaptics.h"
#include "game/Harbinvale/MyVibration.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"
#include "tests/game/Infrastructure/PlayerProgress/MemoryStoreFixture.h"

namespace {

using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::LevelType;
using Common::ConstantsAndEnums::PickupType;
using Gameplay::Gathering::Resources;
using Gameplay::Gathering::ResourcesManager;
using Gameplay::Shop::UpgradeItem;
using Gameplay::Shop::UpgradeLevel;
using Amounts = std::array<std::int32_t, 6>;  // Wood, Rock, Bone, Skull, Gem, DinoEgg

// Drives shipped shop items against an in-memory save, so a purchase can be checked at both ends:
// what the item reports and what was stored. Item() loads an item and hands it the fixture's
// service, Hold() writes a balance, the test buys, and Saved() reads the balance back. An item's
// level lives in two places, the saved UpgradeLevels record and the item's currentLevel variable;
// tests seed one or both, and a purchase has to move the two together. ResourcesManager and
// MyVibration are set through static calls, so SetUp points them at the fixture and TearDown
// detaches them.
class UpgradeItemTest : public PlayerProgressTest::MemoryStoreTest {
protected:
  void SetUp() override {
    MemoryStoreTest::SetUp();
    ResourcesManager::Reset();
    ResourcesManager::SetSaveLoadService(&service);
    Harbinvale::MyVibration::SetDevice(&haptics);
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the device pointer is cleared
    // while haptics still exists and never dangles into the next test.
    Harbinvale::MyVibration::SetDevice(nullptr);
    ResourcesManager::Reset();
    MemoryStoreTest::TearDown();
  }
  // Turns a failed load into an exception, because a reference cannot carry null; the test then
  // fails with the item's name. The service is set before the item is returned, so no test can buy
  // without a save behind it.
  UpgradeItem& Item(const std::string& name) {
    auto* item = db.Load<UpgradeItem>("Data/Shop/Items/" + name);
    if (!item) throw std::runtime_error("no item " + name);
    item->SetSaveLoadService(&service);
    return *item;
  }
  // Saves a fresh record with the six amounts in the order of Amounts, so kinds given as 0 are
  // stored as 0.
  void Hold(Amounts amounts) {
    Resources held;
    held.values = amounts;
    service.SaveResources(held);
  }
  // Goes back to the save instead of a cached total, so a purchase that changed memory alone would
  // be caught.
  Amounts Saved() { return service.LoadResources().values; }

  Engine::AssetDatabase db{std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content"};
  Infrastructure::PlayerProgress::SaveLoadService service;
  Harbinvale::RecordingHaptics haptics;
};

TEST_F(UpgradeItemTest, APurchaseWithEnoughResourcesRaisesTheTrackByOneAndTakesTheStagePrice) {
  UpgradeItem& damage = Item("DamageUp");
  // The price follows currentLevel while the raise starts from the saved record, so both have to
  // start at 1. With one left at 0, the test would see the wrong price or the wrong saved level.
  damage.currentLevel->value = 1.0f;  // level 1 is saved too
  Gameplay::Shop::UpgradeLevels levels;
  levels.PlayerWeaponStrength = 1;
  service.SaveUpgradeLevels(levels);
  // Enough for one purchase with a remainder in every priced kind: 100 - 85 = 15, 40 - 31 = 9 and
  // 9 - 5 = 4.
  Hold({100, 40, 9, 0, 0, 0});
  int bought = 0;
  damage.itemBought.AddListener([&] { ++bought; });
  std::vector<std::pair<LevelType, int>> raised;
  // Declared after raised, which its callback fills by reference, so it is also destroyed before
  // it.
  auto sub =
      Common::GameEvents::ProgressEvents::LevelRaised.Subscribe([&](LevelType t, int n) { raised.emplace_back(t, n); });
  // Starts after the setup, so the counts below cover the purchase alone.
  Engine::LogCapture capture;

  ASSERT_TRUE(damage.TryBuyItem());
  // Stage 1 of DamageUp: 85 W, 31 R, 5 B.
  EXPECT_EQ(Saved(), (Amounts{15, 9, 4, 0, 0, 0}));
  EXPECT_EQ(service.LoadUpgradeLevels().PlayerWeaponStrength, 2);
  EXPECT_EQ(damage.currentLevel->value, 2.0f);
  EXPECT_EQ(damage.GetLevel(), 2);
  EXPECT_EQ(bought, 1);
  // Comparing the whole list checks the number of events too: one purchase announces one raise,
  // carrying the new level 2 and not the old one.
  EXPECT_EQ(raised, (std::vector<std::pair<LevelType, int>>{{LevelType::PlayerWeaponStrength, 2}}));
  EXPECT_EQ(capture.Count("Bought: DamageUp"), 1);
  EXPECT_EQ(capture.Count("Upgrade PlayerWeaponStrength: 2"), 1);
  EXPECT_EQ(haptics.Count(Common::ConstantsAndEnums::MyHapticTypes::Selection), 1);
  // The next price is the new level's.
  EXPECT_EQ(damage.GetPriceTable(), (std::map<PickupType, std::int32_t>{
                                        {PickupType::Wood, 130}, {PickupType::Rock, 44}, {PickupType::Bone, 8}}));
}

TEST_F(UpgradeItemTest, APurchaseShortOfOneKindTakesNothingAndChangesNothing) {
  UpgradeItem& forest = Item("ForestUp");
  // Wood, rock and bone are far above the price, which leaves the skull as the sole reason to
  // refuse. Kinds that could be paid must not be taken before the short one is found.
  Hold({500, 500, 500, 0, 0, 0});  // ForestUp at level 0 also costs one skull
  int bought = 0;
  forest.itemBought.AddListener([&] { ++bought; });
  EXPECT_FALSE(forest.TryBuyItem());
  EXPECT_EQ(Saved(), (Amounts{500, 500, 500, 0, 0, 0}));
  // Stronger than reading level 0 back: a refused purchase must not write the record at all.
  EXPECT_FALSE(store.HasKey("UpgradeLevels"));
  EXPECT_EQ(forest.currentLevel->value, 0.0f);
  // A refusal does not arm the free offer; the next test shows that a paid purchase does.
  EXPECT_FALSE(forest.IsAdOfferAvailable());
  EXPECT_EQ(bought, 0);
}

TEST_F(UpgradeItemTest, APaidPurchaseArmsTheFreeOfferAndTheFreeOneDisarmsItWithoutSpending) {
  UpgradeItem& speed = Item("SpeedUp");
  // Exactly the level 0 price of SpeedUp, so a balance equal to the price is enough and leaves
  // zero of each kind.
  Hold({40, 20, 4, 0, 0, 0});
  EXPECT_FALSE(speed.IsAdOfferAvailable());
  speed.BuyItem(0);
  EXPECT_TRUE(speed.IsAdOfferAvailable());
  // The flag is stored under the item's name followed by IsAdOfferAvailable, as 1 or 0, so
  // renaming an item loses its stored offer.
  EXPECT_EQ(store.GetInt("SpeedUpIsAdOfferAvailable"), 1);
  EXPECT_EQ(Saved(), (Amounts{0, 0, 0, 0, 0, 0}));
  // With nothing left to spend, the free purchase still raises the level from 1 to 2, in the save
  // and in the variable.
  speed.BuyItemForFree();
  EXPECT_FALSE(speed.IsAdOfferAvailable());
  EXPECT_EQ(store.GetInt("SpeedUpIsAdOfferAvailable"), 0);
  EXPECT_EQ(service.LoadUpgradeLevels().PlayerWeaponSpeed, 2);
  EXPECT_EQ(speed.currentLevel->value, 2.0f);
  // Without the last levels, a purchase from numberOfStages - 2 on disarms it (SpeedUp has 8).
  speed.uncludeLastLevel = false;
  // The limit is 8 - 2 = 6, and level 2 lies below it, so this purchase arms the offer as usual.
  speed.BuyItem(0);  // priced at level 2
  EXPECT_TRUE(speed.IsAdOfferAvailable());
  // Moves the variable alone and leaves the saved record behind; pricing and the offer's limit
  // follow the variable.
  speed.currentLevel->value = 6.0f;
  (void)speed.GetPrices();  // the stage variable now holds 6
  // Bought at level 6, which is no longer below 8 - 2, so the offer armed by the previous purchase
  // is switched off.
  speed.BuyItem(0);
  EXPECT_FALSE(speed.IsAdOfferAvailable());
}

TEST_F(UpgradeItemTest, TheStoredFreeOfferIsReadWhenTheItemIsFirstUsed) {
  // Stored before the item is loaded, since the flag is picked up at first use and a later write
  // to the store might go unnoticed.
  store.SetInt("HealthUpIsAdOfferAvailable", 1);
  EXPECT_TRUE(Item("HealthUp").IsAdOfferAvailable());
  store.SetInt("ObeliskUpIsAdOfferAvailable", 1);
  UpgradeItem& obelisk = Item("ObeliskUp");
  // Changed between loading and the first query. With the option off, the stored 1 does not count
  // and no offer is shown.
  obelisk.useFreeOfferWhenNotEnoughResourcesEverySecondTime = false;
  EXPECT_FALSE(obelisk.IsAdOfferAvailable());
}

TEST_F(UpgradeItemTest, MaximumLevelsFollowTheStageCount) {
  UpgradeItem& obelisk = Item("ObeliskUp");  // 5 levels
  // Levels count purchases made: at 4 of 5 one purchase is still open, and at 5 the track is
  // finished.
  obelisk.currentLevel->value = 4.0f;
  EXPECT_FALSE(obelisk.IsMaxLevel());
  obelisk.currentLevel->value = 5.0f;
  EXPECT_TRUE(obelisk.IsMaxLevel());
  // Plenty of rock, skulls and gems, the kinds the obelisk is priced in, so the refusal can come
  // from the level alone.
  Hold({0, 9999, 0, 99, 99, 0});
  EXPECT_FALSE(obelisk.TryBuyItem()) << "nothing is sold past the last level";
  UpgradeItem& raft = Item("RaftPassage");  // unlimited
  raft.currentLevel->value = 500.0f;
  EXPECT_FALSE(raft.IsMaxLevel());
  // An unlimited track reports -1 levels, so callers must not use this number as a count or a
  // divisor without checking it.
  EXPECT_EQ(raft.GetTotalLevels(), -1);
}

// The gate stage is set to the new level, at most 8, and not counted up from its old value. Level
// 8 becomes 9 but the gate stays at 8; level 2 becomes 3 and pulls a gate at 6 down to 3.
TEST_F(UpgradeItemTest, RaisingALocationSetsItsGateStageCappedAtEightEvenDownwards) {
  struct Step {
    LevelType type;
    int before;
    int gateBefore;
    int gateAfter;
    const char* gateKey;
  };
  const Step steps[] = {
      {LevelType::Forest, 8, 8, 8, "GateHubToForestStage"},
      {LevelType::Forest, 2, 6, 3, "GateHubToForestStage"},
      {LevelType::BattleZone, 0, 5, 1, "GateHubToBattleZoneStage"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(Engine::EnumToString(s.type) + " from " + std::to_string(s.before));
    Gameplay::Shop::UpgradeLevels levels;
    levels[s.type] = s.before;
    // Each step saves a new record, so levels raised by an earlier step do not carry over.
    service.SaveUpgradeLevels(levels);
    store.SetInt(s.gateKey, s.gateBefore);
    UpgradeLevel::IncreaseLevel(s.type, service);
    EXPECT_EQ(service.LoadUpgradeLevels()[s.type], s.before + 1);
    EXPECT_EQ(store.GetInt(s.gateKey), s.gateAfter);
  }
  // Other tracks leave the gates alone.
  store.SetInt("GateHubToForestStage", 4);
  UpgradeLevel::IncreaseLevel(LevelType::Mountains, service);
  EXPECT_EQ(store.GetInt("GateHubToForestStage"), 4);

  // Resetting the forest resets its gate; resetting the battle zone leaves its gate.
  store.SetInt("GateHubToBattleZoneStage", 5);
  UpgradeLevel::ResetLevel(LevelType::Forest, service);
  UpgradeLevel::ResetLevel(LevelType::BattleZone, service);
  EXPECT_EQ(service.LoadUpgradeLevels().Forest, 0);
  EXPECT_EQ(service.LoadUpgradeLevels().BattleZone, 0);
  EXPECT_EQ(store.GetInt("GateHubToForestStage"), 0);
  EXPECT_EQ(store.GetInt("GateHubToBattleZoneStage"), 5);
}

TEST_F(UpgradeItemTest, RaisingThroughTheGameServiceSavesAndMirrorsTheTrack) {
  auto container = std::make_shared<Infrastructure::Services::ServiceContainer>();
  // The service is a fixture member, so the shared pointer gets a deleter that does nothing; the
  // default one would delete an object that was not allocated on its own.
  Infrastructure::Services::ServiceRegistrator(*container)
      .RegisterSingle<Infrastructure::PlayerProgress::ISaveLoadService>(
          std::shared_ptr<Infrastructure::PlayerProgress::SaveLoadService>(&service, [](auto*) {}));
  // Clears any context left from before, so that Raise and Level find the container built here.
  Infrastructure::Services::ServiceContext::Reset();
  Infrastructure::Services::ServiceContext::Initialize(container);
  auto* forest = db.Load<Gameplay::Shop::WorldLevel>("Data/Runtime/WL_Forest");
  ASSERT_NE(forest, nullptr);
  // Raise takes no world level as an argument; it finds the variable to mirror among those
  // registered here.
  Gameplay::Shop::WorldLevel::SetLoaded({forest});

  Gameplay::Shop::UpgradeLevels::Raise(LevelType::Forest);
  Gameplay::Shop::UpgradeLevels::Raise(LevelType::Forest);
  EXPECT_EQ(Gameplay::Shop::UpgradeLevels::Level(LevelType::Forest), 2);
  EXPECT_EQ(forest->Value(), 2.0f);
  EXPECT_EQ(store.GetInt("GateHubToForestStage"), 2);
  Gameplay::Shop::UpgradeLevels::Raise(LevelType::Obelisk);  // no world level loaded for it: the record only
  EXPECT_EQ(Gameplay::Shop::UpgradeLevels::Level(LevelType::Obelisk), 1);

  // The registered pointer and the context reach into this test's asset database and service, so
  // both are cleared before those go away.
  Gameplay::Shop::WorldLevel::SetLoaded({});
  Infrastructure::Services::ServiceContext::Reset();
}

TEST_F(UpgradeItemTest, LevelsByLocationAndUnknownTracksAreArgumentErrors) {
  // Three different values, so a location that read another one's track would return a visibly
  // wrong number. Forest is left unset and reads 0.
  Gameplay::Shop::UpgradeLevels levels;
  levels.TRex = 3;
  levels.BattleZone = 2;
  levels.Mountains = 4;
  service.SaveUpgradeLevels(levels);
  EXPECT_EQ(UpgradeLevel::LoadLevel(LevelName::TRexIsland, service), 3);
  EXPECT_EQ(UpgradeLevel::LoadLevel(LevelName::BattleZone, service), 2);
  EXPECT_EQ(UpgradeLevel::LoadLevel(LevelName::Forest, service), 0);
  // The hub has no upgrade track, and asking for one is an error and not level 0. The forest
  // tutorial below is treated the same way.
  EXPECT_THROW((void)UpgradeLevel::LoadLevel(LevelName::Hub, service), std::out_of_range);
  EXPECT_EQ(UpgradeLevel::LoadLevel(LevelName::Mountains, service), 4) << "the mountains read their own track";
  EXPECT_THROW((void)UpgradeLevel::GetLevelType(LevelName::ForestTutorial), std::out_of_range);
  // Written out by hand because the message is checked as well as the type: it must contain the
  // number of the unknown track.
  try {
    (void)levels[static_cast<LevelType>(123)];
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unknown upgrade type: 123");
  }
}

}  // namespace
