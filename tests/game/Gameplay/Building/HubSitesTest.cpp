// The hub's building sites on the shipped content, through GameSession: each home level unlocks
// exactly its structures and shows them at once; an unlock is read from the facts at every load;
// and every site, paid from a full stock, takes exactly its prices and is recorded as built.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Store/PrefsStore.h"
#include "engine/UI/Graphics.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Gameplay/Building/BuildingConstructer.h"
#include "game/Gameplay/Building/BuildingConstruction.h"
#include "game/Gameplay/Building/ComingSoon.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/Shop/UpgradeLevel.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/GameBootstrapper.h"
#include "game/Infrastructure/LevelLoader.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"
#include "tests/support/ShippedGame.h"

namespace {

using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::LevelType;
using Common::ConstantsAndEnums::PickupType;
using Common::ConstantsAndEnums::Enums::BlockageType;
using Common::ConstantsAndEnums::Enums::BuildingType;
using Gameplay::Building::BuildingConstruction;
using Gameplay::Gathering::ResourcesManager;
using Infrastructure::GameSession;
using Infrastructure::StateMachine::States::PrefabLevelLoadingState;

// The building sites of the hub (the blockages and the home are placed elsewhere).
const std::vector<std::string> kSites = {
    "BlacksmithHub01",      "HospitalHub01",       "ForestTotemRuins", "MarketHub01",
    "BattleZoneTotemRuins", "MountainsTotemRuins", "Obelisk01",        "DinoFarmTriceratops",
    "DinoFarmTRex",         "DinoFarmPteranodon",  "DinoFarmX",        "Raft01"};

class HubSitesTest : public TestSupport::ShippedGameTest {
protected:
  HubSitesTest() : ShippedGameTest("hubsites") {}

  static bool InHub(GameSession& session) { return InLoop(session, LevelName::Hub); }

  // Starts the game in the hub with the grove cleared (what unlocks the home site).
  void StartInHub(GameSession& session) {
    session.Start();
    ASSERT_TRUE(session.world().StepUntil([&] { return InHub(session); }, 600)) << session.Summary();
    auto& progress = Gameplay::Levels::WorldProgress::Get();
    ASSERT_TRUE(Gameplay::Levels::WorldProgress::SetFlag(progress.WorldTriggers(), "isFakeForestClear", true));
    progress.SaveWorldTriggers();
    session.assets().Load<Common::GameEvents::GameEvent>("Data/Events/Buildings/OnHubLoaded")->Raise();
    session.StepFrames(2);
  }

  static void ReloadHub(GameSession& session) {
    auto* loader = session.bootstrapper()->container()->GetService<Infrastructure::ILevelLoader>();
    loader->TryLoadLevelFromPrefab(
        session.assets().Load<Gameplay::StaticData::LevelStaticData>("Data/Levels/HubStart"));
    ASSERT_TRUE(session.world().StepUntil(
        [&] { return InHub(session) && Engine::FindObjectOfType<Gameplay::Player::Player>()->isActiveAndEnabled(); },
        600));
    session.StepFrames(2);
  }

  // The structures whose site is shown, among the home and kSites.
  static std::set<std::string> Shown() {
    std::set<std::string> shown;
    const Engine::Transform* hub = PrefabLevelLoadingState::CurrentLevel()->transform();
    if (hub->Find("MainBuilding")->gameObject()->activeSelf()) shown.insert("MainBuilding");
    for (const std::string& name : kSites)
      if (const Engine::Transform* site = hub->Find(name + "/Site"); site && site->gameObject()->activeSelf())
        shown.insert(name);
    return shown;
  }
};

// Each purchase of a home level, made here on the track itself, unlocks exactly the structures of
// that level, whose sites appear at once; the facts decide again at every load.
TEST_F(HubSitesTest, EachHomeLevelUnlocksExactlyItsStructuresAndShowsThemAtOnce) {
  GameSession session(Options());
  StartInHub(session);
  const std::vector<std::vector<std::string>> unlocks = {
      {"MainBuilding"},
      {"BlacksmithHub01"},
      {"HospitalHub01", "ForestTotemRuins"},
      {"MarketHub01"},
      {"Obelisk01", "BattleZoneTotemRuins", "MountainsTotemRuins", "DinoFarmTriceratops"},
      {"Raft01"},
      {"DinoFarmTRex", "DinoFarmPteranodon", "DinoFarmX"}};
  // The blockages' facts, written by the same listeners (their sites are placed elsewhere).
  const std::map<int, std::vector<BuildingType>> blockages = {
      {1, {BuildingType::ForestBlockage}},
      {3, {BuildingType::MountainsBlockage, BuildingType::BattleZoneBlockage}},
      {4, {BuildingType::DinoFarmBlockage}},
      {5, {BuildingType::RaftBlockage}}};
  auto* upgraded = session.assets().Load<Common::GameEvents::GameEvent>("Data/Events/Buildings/OnHomeUpgraded");
  ASSERT_NE(upgraded, nullptr);
  auto& facts = Gameplay::Levels::WorldProgress::Get().WorldTriggers();
  std::set<std::string> expected;
  for (int level = 0; level <= 6; ++level) {
    SCOPED_TRACE("home level " + std::to_string(level));
    if (level > 0) {
      Gameplay::Shop::UpgradeLevel::Raise(LevelType::Home);
      upgraded->Raise();
      session.StepFrames(1);
    }
    expected.insert(unlocks[level].begin(), unlocks[level].end());
    EXPECT_EQ(Shown(), expected);
    for (const auto& [at, types] : blockages)
      for (BuildingType type : types)
        EXPECT_EQ(facts.IsBuildingUnlocked(type), level >= at) << Engine::EnumToString(type);
  }

  // The cleared mountain path has no blockage flag: its finished visual's event records it, and
  // the mountain gate opens on that fact.
  const Engine::Transform* gate = PrefabLevelLoadingState::CurrentLevel()->transform()->Find("GateHubToMountains01");
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->Find("Portal")->gameObject()->activeSelf());
  session.assets().Load<Common::GameEvents::GameEvent>("Data/Events/Buildings/Built_MountainsBlockage")->Raise();
  session.StepFrames(2);
  EXPECT_TRUE(facts.IsBuildingConstructed(BuildingType::MountainsBlockage));
  EXPECT_TRUE(gate->Find("Portal")->gameObject()->activeSelf());

  // A fact cleared behind the game's back: the site stays until the next load, which hides it.
  facts.SetBuildingUnlocked(BuildingType::ForestTotemRuins, false);
  session.StepFrames(1);
  EXPECT_TRUE(Shown().contains("ForestTotemRuins"));
  ReloadHub(session);
  expected.erase("ForestTotemRuins");
  EXPECT_EQ(Shown(), expected);
}

// Every site paid from a full stock takes exactly its stage prices and records itself as built; a
// farm stops before its egg stage, taking no egg, and waits.
TEST_F(HubSitesTest, EverySiteTakesExactlyItsPricesFromTheStock) {
  struct Price {
    std::string site;
    int wood, rock, bone;  // what the whole build (a farm: its first stage) takes
    bool finishes;
  };
  const std::vector<Price> table = {{"BlacksmithHub01", 60, 35, 0, true},
                                    {"HospitalHub01", 50, 55, 10, true},
                                    {"ForestTotemRuins", 30, 60, 8, true},
                                    {"MarketHub01", 110, 20, 0, true},
                                    {"BattleZoneTotemRuins", 40, 100, 25, true},
                                    {"MountainsTotemRuins", 40, 80, 10, true},
                                    {"Obelisk01", 30, 120, 0, true},
                                    {"DinoFarmTriceratops", 60, 40, 0, false},
                                    {"DinoFarmTRex", 150, 80, 0, false},
                                    {"DinoFarmPteranodon", 150, 60, 30, false},
                                    {"DinoFarmX", 200, 100, 40, false},
                                    {"Raft01", 190, 40, 25, true}};
  ASSERT_EQ(table.size(), kSites.size());
  GameSession session(Options());
  StartInHub(session);
  for (int level = 1; level <= 6; ++level) Gameplay::Shop::UpgradeLevel::Raise(LevelType::Home);
  session.assets().Load<Common::GameEvents::GameEvent>("Data/Events/Buildings/OnHomeUpgraded")->Raise();
  session.StepFrames(1);
  auto& facts = Gameplay::Levels::WorldProgress::Get().WorldTriggers();
  const Engine::Transform* hub = PrefabLevelLoadingState::CurrentLevel()->transform();
  const PickupType kinds[] = {PickupType::Wood, PickupType::Rock, PickupType::Bone, PickupType::DinoEgg};
  for (const Price& row : table) {
    SCOPED_TRACE(row.site);
    const Engine::Transform* site = hub->Find(row.site + "/Site");
    ASSERT_NE(site, nullptr);
    auto* construction = site->gameObject()->GetComponent<BuildingConstruction>();
    for (PickupType kind : kinds) ResourcesManager::AddResources(kind, 500 - ResourcesManager::GetResourceAmount(kind));
    PlacePlayer(site->position() + glm::vec3(0.0f, 0.1f, 0.0f));
    // Until nothing is left to throw and nothing flies any more.
    auto* constructer = Engine::FindObjectOfType<Gameplay::Building::BuildingConstructer>();
    session.StepFrames(30);
    ASSERT_TRUE(session.world().StepUntil(
        [&] {
          return construction->IsFinished() ||
                 (construction->CurrentStage() == 1 && constructer->InFlight(PickupType::Wood) == 0 &&
                  constructer->InFlight(PickupType::Rock) == 0 && constructer->InFlight(PickupType::Bone) == 0 &&
                  construction->GetRemainingByType(PickupType::DinoEgg) > 0);
        },
        3000))
        << "stage " << construction->CurrentStage();
    session.StepFrames(60);  // a farm waiting for its egg throws nothing more
    EXPECT_EQ(500 - ResourcesManager::GetResourceAmount(PickupType::Wood), row.wood);
    EXPECT_EQ(500 - ResourcesManager::GetResourceAmount(PickupType::Rock), row.rock);
    EXPECT_EQ(500 - ResourcesManager::GetResourceAmount(PickupType::Bone), row.bone);
    EXPECT_EQ(ResourcesManager::GetResourceAmount(PickupType::DinoEgg), 500) << "no site takes an egg";
    EXPECT_EQ(construction->IsFinished(), row.finishes);
    const std::string shown = site->Find("Visuals")->children().empty()
                                  ? std::string("none")
                                  : site->Find("Visuals")->children()[0]->gameObject()->name();
    EXPECT_EQ(shown, row.finishes ? "Built(Clone)" : "Stage1(Clone)");
    const BuildingType type = construction->BuildingType();
    EXPECT_EQ(facts.IsBuildingConstructed(type), row.finishes);
    EXPECT_EQ(session.store().GetInt(row.site + "Stage"), row.finishes ? construction->CurrentStage() : 1);
  }
  EXPECT_TRUE(facts.IsBlockageCleaned(BlockageType::TotemForest));
  EXPECT_TRUE(facts.IsBlockageCleaned(BlockageType::TotemBattleZone));

  // The counters of later trades say so while the player stands at them.
  const Engine::Transform* market = hub->Find("MarketHub01/Site/Visuals");
  auto* notice = market->gameObject()->GetComponentInChildren<Gameplay::Building::ComingSoon>();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->Shown());
  PlacePlayer(notice->transform()->position() + glm::vec3(0.0f, 0.1f, 0.0f));
  session.StepFrames(10);
  EXPECT_TRUE(notice->Shown());
  ASSERT_NE(notice->text.Get(), nullptr);
  EXPECT_EQ(notice->text->text, "Market trading is coming soon");
  PlacePlayer(glm::vec3(0.0f, 0.1f, -4.0f));
  session.StepFrames(10);
  EXPECT_FALSE(notice->Shown());
}

}  // namespace
