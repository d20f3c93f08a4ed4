// Fruit shrubs on the shipped content, through GameSession with the SQLite save: the forest loads
// (the second asks for the merchant, which does not exist yet) log no error and place the
// generator's shrubs; with everything
// else gone the automatic gathering takes the player to each shrub, each throws one heart, the
// hearts heal by the forest's percentage (or fly to a player already at full health), and the level
// is won. The island's shrubs by the pier heal by the island's percentage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Gameplay/Enemies/Enemy.h"
#include "game/Gameplay/Gathering/AutoGathering.h"
#include "game/Gameplay/Gathering/ResourceSource.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/Shop/Merchant.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Gameplay/WeaponSystems/EquipmentPlayer.h"
#include "game/Infrastructure/GameBootstrapper.h"
#include "game/Infrastructure/LevelLoader.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/Timer/ITimerService.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"
#include "tests/support/ShippedGame.h"

namespace {

using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::PickupType;
using Common::ConstantsAndEnums::TargetType;
using Common::DataStructures::RuntimeSets::RuntimeListTargetIDs;
using Gameplay::Gathering::ResourceSource;
using Infrastructure::GameSession;

class FruitShrubTest : public TestSupport::ShippedGameTest {
protected:
  FruitShrubTest() : ShippedGameTest("shrubs") {}

  Infrastructure::SessionOptions Options(const std::string& level, const std::string& saveName) const {
    Infrastructure::SessionOptions options = ShippedGameTest::Options(saveName);
    options.firstLevelOverride = level;
    return options;
  }

  static std::vector<ResourceSource*> Shrubs() {
    std::vector<ResourceSource*> shrubs;
    for (ResourceSource* source : Engine::FindObjectsOfType<ResourceSource>())
      if (source->resourceType == PickupType::Health) shrubs.push_back(source);
    return shrubs;
  }

  static Gameplay::Health::Health& PlayerHealth() {
    return *Engine::FindObjectOfType<Gameplay::Player::Player>()->health;
  }

  // What one heart of `percent` gives (halves to even).
  static int Heart(int max, int percent) {
    return static_cast<int>(std::nearbyint(static_cast<double>(max) * percent / 100.0));
  }

  // Every rise of the player's health from now on, one entry per change.
  struct Gains {
    explicit Gains(Gameplay::Health::Health& health) : _last(health.GetCurrentHp()) {
      _watch = health.OnUpdateHealth.Subscribe([this, &health] {
        if (health.GetCurrentHp() > _last) rises.push_back(health.GetCurrentHp() - _last);
        _last = health.GetCurrentHp();
      });
    }
    std::vector<int> rises;

  private:
    int _last;
    Engine::Subscription _watch;
  };
};

TEST_F(FruitShrubTest, TheForestsShrubsEachThrowOneHeartAndNeverStandInTheWayOfTheWin) {
  // The starting health: full (the hearts still fly to the player and go), and a quarter.
  for (const int quarters : {4, 1}) {
    SCOPED_TRACE(quarters);
    GameSession session(Options("Forest", "save" + std::to_string(quarters)));
    Gameplay::WeaponSystems::EquipmentPlayer::SaveWeapon(TargetType::Player, 0);
    Engine::LogCapture capture;
    session.Start();
    ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::Forest); }, 600))
        << session.Summary();
    // Loaded again once the merchant's cooldown is over: the spot asks for a merchant nobody has yet.
    auto* services = session.bootstrapper()->container();
    services->GetService<Infrastructure::Services::Timer::ITimerService>()->StartTimer<Gameplay::Shop::Merchant>(0.0f,
                                                                                                                 [] {});
    Engine::Ref<Gameplay::Levels::Level> first(
        Infrastructure::StateMachine::States::PrefabLevelLoadingState::CurrentLevel());
    services->GetService<Infrastructure::ILevelLoader>()->TryLoadLevelFromPrefab(
        session.assets().Load<Gameplay::StaticData::LevelStaticData>("Data/Levels/ForestData"));
    ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::Forest) && !first; }, 600))
        << session.Summary();
    for (const Engine::LogLine& line : capture.Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;

    const std::vector<ResourceSource*> shrubs = Shrubs();
    ASSERT_GE(shrubs.size(), 3u);
    ASSERT_LE(shrubs.size(), 5u);
    for (ResourceSource* shrub : shrubs) {
      EXPECT_EQ(shrub->health->targetType, TargetType::FruitShrub);
      EXPECT_EQ(shrub->health->GetMaxHp(), 10);
    }

    // Everything but the shrubs leaves the level.
    for (auto* enemy : Engine::FindObjectsOfType<Gameplay::Enemies::Enemy>())
      Engine::DestroyImmediate(enemy->gameObject());
    auto& assets = session.assets();
    auto* sources = assets.Load<RuntimeListTargetIDs>("Data/Variables/Levels/LevelResourceSourcesRemaining");
    auto* enemies = assets.Load<RuntimeListTargetIDs>("Data/Variables/Levels/LevelEnemiesRemaining");
    auto* pickups = assets.Load<RuntimeListTargetIDs>("Data/Variables/Levels/LevelResourceVisualPickups");
    ASSERT_TRUE(sources && enemies && pickups);
    std::vector<Engine::Ref<Engine::GameObject>> others;
    for (const auto& id : sources->Items())
      if (id.ResourceType() != TargetType::FruitShrub && id.Transform())
        others.emplace_back(id.Transform()->gameObject());
    for (const auto& id : enemies->Items())  // the villager, when one came
      if (id.Transform()) others.emplace_back(id.Transform()->gameObject());
    for (const auto& other : others)
      if (other) Engine::DestroyImmediate(other.Get());
    ASSERT_EQ(enemies->Count(), 0);
    ASSERT_EQ(sources->Count(), static_cast<int>(shrubs.size()));

    Gameplay::Health::Health& health = PlayerHealth();
    const int max = health.GetMaxHp();
    if (quarters < 4) health.AddHealth(-(max - max * quarters / 4), nullptr, 0.0f, true);
    Gains gains(health);
    int wins = 0;
    Engine::Subscription cleared = Gameplay::Levels::WorldProgress::OnLevelCleared.Subscribe([&](LevelName name) {
      if (name == LevelName::Forest) ++wins;
    });
    Engine::FindObjectOfType<Gameplay::Gathering::AutoGathering>(true)->SetEnabled(true);

    ASSERT_TRUE(session.world().StepUntil([&] { return wins > 0; }, 120 * 60))
        << sources->Count() << " sources and " << pickups->Count() << " pickups left; " << session.Summary();
    EXPECT_TRUE(Shrubs().empty());
    EXPECT_EQ(pickups->Count(), 0);
    // One heart a shrub, each of the forest's 15 %; a full player takes them and stays full.
    if (quarters < 4)
      EXPECT_EQ(gains.rises, std::vector<int>(shrubs.size(), Heart(max, 15)));
    else
      EXPECT_TRUE(gains.rises.empty());
    EXPECT_EQ(health.GetCurrentHp(),
              std::min(max, max * quarters / 4 + static_cast<int>(shrubs.size()) * Heart(max, 15)));
    session.StepFrames(120);
    EXPECT_EQ(wins, 1);
  }
}

TEST_F(FruitShrubTest, TheIslandsShrubsByThePierHealByTheIslandsShare) {
  GameSession session(Options("TRexIsland", "save"));
  session.Start();
  ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::TRexIsland); }, 600))
      << session.Summary();
  const std::vector<ResourceSource*> shrubs = Shrubs();
  ASSERT_EQ(shrubs.size(), 3u);
  auto* player = Engine::FindObjectOfType<Gameplay::Player::Player>();
  for (ResourceSource* shrub : shrubs)
    EXPECT_LT(glm::distance(shrub->transform()->position(), player->transform()->position()), 10.0f)
        << shrub->gameObject()->name() << " is not by the pier";

  Gameplay::Health::Health& health = PlayerHealth();
  const int max = health.GetMaxHp();
  health.AddHealth(-(max / 2), nullptr, 0.0f, true);
  Gains gains(health);
  ResourceSource* shrub = shrubs.front();
  PlacePlayer(shrub->transform()->position() + glm::vec3(0.0f, 0.05f, -1.5f));
  shrub->health->AddHealth(-shrub->health->GetMaxHp(), player->transform(), 0.0f, true);
  session.StepFrames(3 * 60);
  EXPECT_EQ(Shrubs().size(), 2u);
  EXPECT_EQ(gains.rises, std::vector<int>{Heart(max, 25)});
}

}  // namespace
