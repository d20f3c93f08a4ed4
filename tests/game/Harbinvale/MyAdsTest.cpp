// The ads manager with our local mediation behind its bridge, on a real world: the game's time
// stands still exactly while an interstitial shows, every continuation runs once, a rewarded view
// pays only when watched to its end, failed loads retry after growing delays, and the shell bridges
// beside it answer nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/UI/Button.h"
#include "game/Harbinvale/MyAds/DirectAdsBridge.h"
#include "game/Harbinvale/MyAds/MyAdsManager.h"
#include "game/Harbinvale/MyAds/MyAdsPublisher.h"
#include "game/Harbinvale/MyAds/MyMediationBridge.h"
#include "game/Harbinvale/MyAds/NetworkStatus.h"
#include "game/Harbinvale/MyAds/SimulatedMediation.h"
#include "game/Harbinvale/MyAds/WaterfallAdsBridge.h"
#include "game/Harbinvale/MyAnalytics/MyAnalyticsManager.h"

namespace {

using Harbinvale::MyAds::AdOutcome;
using Harbinvale::MyAds::MyAdsManager;
using Harbinvale::MyAds::MyMediationBridge;
using Harbinvale::MyAds::SimulatedMediation;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFirstTimer = 10.0f;
constexpr float kLoopTimer = 5.0f;

struct AdsReports final : Harbinvale::MyAnalytics::IAnalyticsSink {
  std::vector<std::string> events;  // "name adType placement result"
  void AdsEvent(std::string_view name, std::string_view adType, std::string_view placement, std::string_view result,
                bool) override {
    events.push_back(std::string(name) + " " + std::string(adType) + " " + std::string(placement) + " " +
                     std::string(result));
  }
};

struct NoConnection final : Harbinvale::MyAds::INetworkStatus {
  [[nodiscard]] bool Reachable() const override { return false; }
  [[nodiscard]] std::shared_ptr<Harbinvale::MyAds::WebRequest> Get(std::string_view) override {
    return std::make_shared<Harbinvale::MyAds::WebRequest>(Harbinvale::MyAds::WebRequest{true, true});
  }
};

class MyAdsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Harbinvale::MyAnalytics::MyAnalyticsManager::SetSink(&reports);
    finished = MyAdsManager::OnAdFinished.Subscribe([this](std::string_view placement, std::string_view outcome) {
      outcomes.push_back(std::string(placement) + " " + std::string(outcome));
    });
  }
  void TearDown() override {
    world.reset();
    Harbinvale::MyAnalytics::MyAnalyticsManager::SetSink(nullptr);
    Harbinvale::MyAds::NetworkStatus::Install(nullptr);
  }

  // The manager, the bridge and the mediation on one object, as in the preloader scene, in a new
  // world; the ads have loaded when it returns.
  void Build(AdOutcome outcome, bool rewarded = true) {
    world.reset();
    world = std::make_unique<Engine::World>();
    reports.events.clear();
    outcomes.clear();
    pausedFrames = resumes = 0;
    ads = Engine::GameObject::Create("Ads");
    ads->SetActive(false);
    sdk = ads->AddComponent<SimulatedMediation>();
    sdk->outcome = outcome;
    sdk->loadSeconds = 1.0f;
    sdk->interstitialSeconds = 3.0f;
    sdk->rewardedSeconds = 3.0f;
    sdk->closeButtonSeconds = 1.0f;
    sdk->skipSeconds = 1.0f;
    Engine::GameObject* close = Engine::GameObject::Create("Close");
    close->transform()->SetParent(ads->transform());
    sdk->closeButton = close->AddComponent<Engine::Button>();
    manager = ads->AddComponent<MyAdsManager>();
    manager->interstitialFirstTimer = kFirstTimer;
    manager->interstitialLoopTimer = kLoopTimer;
    bridge = ads->AddComponent<MyMediationBridge>();
    bridge->mediation = sdk;
    bridge->sdkKey = std::string(86, 'k');
    bridge->andorindInterId = "inter";
    bridge->androidRewardId = rewarded ? "reward" : "";
    ads->SetActive(true);
    Seconds(1.5f);
  }

  void Seconds(float seconds) { world->StepSeconds(seconds, kFrame); }
  [[nodiscard]] double GameTime() const { return world->time().time; }

  // Steps until `done` (at most `limit` real seconds), watching the time scale every frame: how
  // many frames began with the game standing still and how often it went from paused to running.
  void StepUntil(const std::function<bool()>& done, float limit = 60.0f) {
    for (int frame = 0; frame < static_cast<int>(limit / kFrame) && !done(); ++frame) {
      const bool pausedBefore = Engine::Time::timeScale() == 0.0f;
      world->Step(kFrame);
      const bool pausedAfter = Engine::Time::timeScale() == 0.0f;
      pausedFrames += pausedBefore;
      resumes += pausedBefore && !pausedAfter;
    }
  }
  void Frames(float seconds) {
    StepUntil([] { return false; }, seconds);
  }

  std::unique_ptr<Engine::World> world;
  Engine::GameObject* ads = nullptr;
  SimulatedMediation* sdk = nullptr;
  MyAdsManager* manager = nullptr;
  MyMediationBridge* bridge = nullptr;
  AdsReports reports;
  std::vector<std::string> outcomes;
  Engine::Subscription finished;
  int pausedFrames = 0;
  int resumes = 0;
};

struct InterstitialCase {
  AdOutcome outcome;
  bool connected;
  bool shown;                       // it reached the screen, so the game stood still
  std::vector<std::string> report;  // what the manager said became of it
};

TEST_F(MyAdsTest, AnInterstitialPausesTheGameAndResumesItOnceWhateverTheOutcome) {
  const std::vector<InterstitialCase> cases = {
      {AdOutcome::Complete, true, true, {"default watched"}},
      {AdOutcome::Skip, true, true, {"default watched"}},
      {AdOutcome::Fail, true, true, {"default failed"}},
      {AdOutcome::Unavailable, true, false, {}},
      {AdOutcome::Complete, false, true, {"default no_connection"}},
  };
  NoConnection offline;
  for (const InterstitialCase& c : cases) {
    SCOPED_TRACE(Engine::EnumToString(c.outcome) + (c.connected ? "" : ", no connection"));
    Harbinvale::MyAds::NetworkStatus::Install(c.connected ? nullptr : &offline);
    Build(c.outcome);
    Seconds(kFirstTimer);
    ASSERT_TRUE(MyAdsManager::IsInterstitialTimerOver());

    int continued = 0;
    const double requested = GameTime();
    double continuedAt = -1.0;
    MyAdsManager::InterstitialShow(
        [&] {
          ++continued;
          continuedAt = GameTime();
        },
        "default");
    EXPECT_EQ(continued, c.shown ? 0 : 1) << "refused requests continue at once";
    StepUntil([&] { return continued > 0 && !sdk->IsShowing(); });
    // An answer that still comes for it (the panel closing after the connection check closed it,
    // or a bridge answering twice) finds nothing to close.
    MyAdsManager::InterstitialClosed();
    Frames(1.0f);

    EXPECT_EQ(continued, 1);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(resumes, c.shown ? 1 : 0);
    EXPECT_EQ(pausedFrames > 0, c.shown);
    EXPECT_LE(continuedAt - requested, kFrame) << "no game time passes while the interstitial is up";
    EXPECT_EQ(outcomes, c.report);
    EXPECT_FALSE(MyAdsManager::IsShowingAds());
  }
}

TEST_F(MyAdsTest, NoInterstitialBeforeItsCooldownAndEveryCloseRestartsIt) {
  Build(AdOutcome::Complete);
  int continued = 0;
  const auto request = [&] { MyAdsManager::InterstitialShow([&] { ++continued; }, "default"); };

  Seconds(kFirstTimer - 3.0f);
  request();
  EXPECT_EQ(continued, 1) << "refused during the first cooldown, continued at once";
  EXPECT_FALSE(MyAdsManager::IsShowingAds());
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

  Seconds(3.5f);
  request();
  EXPECT_TRUE(MyAdsManager::IsShowingAds());
  StepUntil([&] { return continued == 2; });
  ASSERT_EQ(continued, 2);
  Seconds(1.5f);  // the next one loads
  ASSERT_TRUE(MyAdsManager::IsInterstitialLoaded());

  request();
  EXPECT_EQ(continued, 3) << "the cooldown started again when it closed";
  EXPECT_FALSE(MyAdsManager::IsShowingAds());
  // A stray close now must not restart the cooldown.
  MyAdsManager::InterstitialClosed();
  Seconds(kLoopTimer - 1.5f + 0.1f);
  request();
  EXPECT_TRUE(MyAdsManager::IsShowingAds()) << "shown once the loop cooldown has run out";
  StepUntil([&] { return continued == 4; });

  // A rewarded view postpones the next interstitial as well.
  Seconds(kLoopTimer + 0.5f);
  ASSERT_TRUE(MyAdsManager::IsInterstitialTimerOver());
  MyAdsManager::RewardedShow(nullptr, "Revive button");
  StepUntil([] { return !MyAdsManager::IsShowingAds(); });
  Seconds(1.5f);
  request();
  EXPECT_EQ(continued, 5);
  EXPECT_FALSE(MyAdsManager::IsShowingAds());
}

struct RewardedCase {
  AdOutcome outcome;
  std::optional<bool> paid;  // empty: refused at once (with false)
  std::vector<std::string> watchReport;
};

TEST_F(MyAdsTest, ARewardedViewPaysItsCallerOnlyWhenWatchedToTheEnd) {
  const std::vector<RewardedCase> cases = {
      {AdOutcome::Complete, true, {"video_ads_watch rewarded Revive button watched"}},
      {AdOutcome::Skip, false, {"video_ads_watch rewarded Revive button canceled"}},
      {AdOutcome::Fail, false, {}},
      {AdOutcome::Unavailable, std::nullopt, {}},
  };
  for (const RewardedCase& c : cases) {
    SCOPED_TRACE(Engine::EnumToString(c.outcome));
    Build(c.outcome);
    // A reward granted while nothing is on screen counts for no later ad.
    MyAdsManager::RewardedReward();
    std::vector<bool> payouts;
    MyAdsManager::RewardedShow([&](bool gotReward) { payouts.push_back(gotReward); }, "Revive button");
    if (!c.paid) EXPECT_EQ(payouts, std::vector<bool>{false}) << "refused at once";
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "rewarded views do not pause the game";
    StepUntil([&] { return !payouts.empty() && !sdk->IsShowing(); });
    // The outcome arriving again pays nothing more.
    MyAdsManager::RewardedReward();
    MyAdsManager::RewardedClosed(true, "Revive button");
    Frames(0.5f);

    EXPECT_EQ(payouts, std::vector<bool>{c.paid.value_or(false)});
    EXPECT_EQ(pausedFrames, 0);
    std::vector<std::string> watched;
    for (const std::string& e : reports.events)
      if (e.starts_with("video_ads_watch")) watched.push_back(e);
    EXPECT_EQ(watched, c.watchReport);
  }
}

TEST_F(MyAdsTest, TheCloseButtonShowsAfterItsDelayAndEndsTheViewWithoutItsReward) {
  Build(AdOutcome::Complete);
  std::vector<bool> payouts;
  MyAdsManager::RewardedShow([&](bool gotReward) { payouts.push_back(gotReward); }, "Get bonus resources");
  Engine::Button& close = *sdk->closeButton;
  Seconds(0.5f);
  EXPECT_FALSE(close.gameObject()->activeSelf());
  close.Press();  // not on screen yet: nothing happens
  Seconds(0.6f);
  EXPECT_TRUE(payouts.empty());
  EXPECT_TRUE(close.gameObject()->activeSelf());
  close.Press();
  Seconds(0.1f);
  EXPECT_EQ(payouts, std::vector<bool>{false});
  EXPECT_FALSE(sdk->IsShowing());
  EXPECT_EQ(reports.events.back(), "video_ads_watch rewarded Get bonus resources canceled");
}

TEST_F(MyAdsTest, AContinuationWhoseCallerHasGoneIsDroppedAndTheGameIsNeverLeftPaused) {
  Build(AdOutcome::Complete);
  Seconds(kFirstTimer);
  int paid = 0;
  int continued = 0;
  Engine::GameObject* window = Engine::GameObject::Create("DeathCanvas");
  MyAdsManager::RewardedShow([&](bool) { ++paid; }, "Revive button", window);
  Engine::Destroy(window);  // the level goes while the ad plays
  StepUntil([] { return !MyAdsManager::IsShowingAds(); });
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(outcomes, std::vector<std::string>{"Revive button watched"});

  Seconds(kLoopTimer + 1.5f);
  Engine::GameObject* exit = Engine::GameObject::Create("LevelCanvasExit");
  MyAdsManager::InterstitialShow([&] { ++continued; }, "Bonus Offer Skipped", exit);
  ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
  Engine::Destroy(exit);
  StepUntil([] { return !MyAdsManager::IsShowingAds(); });
  EXPECT_EQ(continued, 0);
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

  // The manager going while an interstitial shows gives the game its time back too.
  Seconds(kLoopTimer + 1.5f);
  MyAdsManager::InterstitialShow(nullptr, "default");
  ASSERT_EQ(Engine::Time::timeScale(), 0.0f);
  Engine::Destroy(ads);
  world->Step(kFrame);
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(MyAdsManager::Instance(), nullptr);
  MyAdsManager::InterstitialShow([&] { ++continued; }, "default");
  EXPECT_EQ(continued, 1) << "without a manager a request continues at once";
}

TEST_F(MyAdsTest, FailedLoadsRetryAfterDoublingDelaysAndALoadResetsThem) {
  Build(AdOutcome::Unavailable, /*rewarded=*/false);
  Seconds(30.0f);
  // Each attempt takes the load's 1 s, then waits 2, 4, 8 ... s before the next.
  const std::vector<double>& loads = sdk->InterstitialLoadTimes();
  ASSERT_GE(loads.size(), 4u);
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_NEAR(loads[i] - loads[i - 1], 1.0 + std::ldexp(1.0, static_cast<int>(i)), 2 * kFrame) << i;

  sdk->outcome = AdOutcome::Complete;
  StepUntil([] { return MyAdsManager::IsInterstitialLoaded(); }, 40.0f);
  ASSERT_TRUE(MyAdsManager::IsInterstitialLoaded());
  EXPECT_EQ(bridge->RetryAttempt(), 0);
  Seconds(kFirstTimer);
  // Shown; the load after it fails, and the retry waits 2 s again.
  MyAdsManager::InterstitialShow(nullptr, "default");
  ASSERT_TRUE(MyAdsManager::IsShowingAds());
  sdk->outcome = AdOutcome::Unavailable;
  StepUntil([] { return !MyAdsManager::IsShowingAds(); });
  const std::size_t before = loads.size();
  Seconds(8.0f);
  ASSERT_GE(loads.size(), before + 1);
  EXPECT_NEAR(loads[before] - loads[before - 1], 1.0 + 2.0, 2 * kFrame);
}

TEST_F(MyAdsTest, EveryAvailabilityListenerHearsTheCurrentAnswerAndTheChanges) {
  Build(AdOutcome::Complete);
  ASSERT_TRUE(MyAdsManager::IsRewardedLoaded());
  std::vector<bool> first;
  std::vector<bool> second;
  Engine::Subscription a = MyAdsManager::RewardedEnable([&](bool available) { first.push_back(available); });
  Engine::Subscription b = MyAdsManager::RewardedEnable([&](bool available) { second.push_back(available); });
  EXPECT_EQ(first, (std::vector<bool>{true, true}));
  EXPECT_EQ(second, (std::vector<bool>{true}));

  MyAdsManager::RewardedDisable(a);
  MyAdsManager::RewardedShow(nullptr, "Get bonus resources");
  EXPECT_EQ(second, (std::vector<bool>{true, false})) << "told before the ad shows";
  StepUntil([] { return MyAdsManager::IsRewardedLoaded(); });
  EXPECT_EQ(second.back(), true);
  EXPECT_EQ(first, (std::vector<bool>{true, true})) << "a disabled listener hears nothing";
}

// The shells sit on the ads object with the real bridge: the registering one is its class's
// instance from the first copy on (a later copy leaves it, and it goes with its own copy); none of
// them answers a show request, so each rewarded view is served and reported once.
TEST_F(MyAdsTest, TheShellBridgesOnlyRegisterAndLeaveTheShowsToTheRealBridge) {
  using Harbinvale::MyAds::DirectAdsBridge;
  Build(AdOutcome::Complete);
  auto* shell = ads->AddComponent<DirectAdsBridge>();
  ads->AddComponent<Harbinvale::MyAds::WaterfallAdsBridge>();
  ads->AddComponent<Harbinvale::MyAds::MyAdsPublisher>();
  EXPECT_EQ(DirectAdsBridge::Instance(), shell);
  Engine::GameObject* later = Engine::GameObject::Create("LaterAds");
  later->AddComponent<DirectAdsBridge>();
  EXPECT_EQ(DirectAdsBridge::Instance(), shell) << "a later copy replaced the first";

  std::vector<bool> payouts;
  MyAdsManager::RewardedShow([&](bool gotReward) { payouts.push_back(gotReward); }, "Revive button");
  StepUntil([&] { return !payouts.empty() && !sdk->IsShowing(); });
  EXPECT_EQ(payouts, std::vector<bool>{true});
  int started = 0;
  for (const std::string& e : reports.events) started += e.starts_with("video_ads_started") ? 1 : 0;
  EXPECT_EQ(started, 1);

  Engine::DestroyImmediate(later);
  EXPECT_EQ(DirectAdsBridge::Instance(), shell);
  Engine::DestroyImmediate(ads);
  EXPECT_EQ(DirectAdsBridge::Instance(), nullptr);
}

}  // namespace
