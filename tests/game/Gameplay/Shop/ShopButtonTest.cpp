// Buying at the counters through the button a person presses: the shipped home counter takes each
// level's price and tells the unlock listeners once; a player short of the price gets the shake and
// keeps everything; free offers every second purchase, paid once even when the reward is reported
// twice; a tutorial offer that is free once; and content faults of prices and callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Content/Validate.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphics.h"
#include "engine/UI/RectTransform.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Common/GameEvents/IGameEventListener.h"
#include "game/GameUI/MyButton.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Levels/TimeStopper.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/Shop/ButtonShakeAnimation.h"
#include "game/Gameplay/Shop/ButtonTip.h"
#include "game/Gameplay/Shop/CanvasController.h"
#include "game/Gameplay/Shop/RewardedOffers.h"
#include "game/Gameplay/Shop/ShopButtonUI.h"
#include "game/Gameplay/Shop/TimerButtonUI.h"
#include "game/Gameplay/Shop/TutorialOffer.h"
#include "game/Gameplay/Shop/UIRelevanceChecker.h"
#include "game/Gameplay/Shop/UpgradeItem.h"
#include "game/Harbinvale/IHaptics.h"
#include "game/Harbinvale/MyVibration.h"
#include "game/Infrastructure/ICoroutineRunner.h"
#include "game/Infrastructure/PlayerProgress/SaveLoadService.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"
#include "game/Infrastructure/Services/Timer/TimerService.h"
#include "tests/game/Infrastructure/PlayerProgress/MemoryStoreFixture.h"
#include "tests/support/TempContent.h"

namespace {

using Common::ConstantsAndEnums::MyHapticTypes;
using Gameplay::Gathering::Resources;
using Gameplay::Gathering::ResourcesManager;
using Gameplay::Shop::RewardedOffers;
using Gameplay::Shop::ShopButtonUI;
using Amounts = std::array<std::int32_t, 6>;  // Wood, Rock, Bone, Skull, Gem, DinoEgg

class ShopTestRunner final : public Engine::Behaviour, public Infrastructure::ICoroutineRunner {
public:
  Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override {
    return Behaviour::StartCoroutine(std::move(routine));
  }
  void StopCoroutine(Engine::RoutineHandle handle) override { Behaviour::StopCoroutine(handle); }
};

// Rewarded views that wait for the test to answer.
class HeldAds final : public RewardedOffers::Backend {
public:
  void Show(RewardedOffers::Continuation closed, std::string_view placeName, const Engine::Object*) override {
    placements.emplace_back(placeName);
    pending = std::move(closed);
  }
  Engine::Subscription Follow(RewardedOffers::Listener listener) override {
    if (listener) listener(true);
    return {};
  }
  std::vector<std::string> placements;
  RewardedOffers::Continuation pending;
};

class ShopFakeProgress final : public Gameplay::Levels::IWorldProgress {
public:
  Gameplay::Tutorial::WorldTriggers& WorldTriggers() override { return record; }
  void SaveWorldTriggers() override { ++saves; }
  int UpgradeLevel(Common::ConstantsAndEnums::LevelType) override { return 0; }
  Gameplay::Tutorial::WorldTriggers record;
  int saves = 0;
};

class CountingListener final : public Common::GameEvents::IGameEventListener {
public:
  void OnEventRaised() override { ++raised; }
  int raised = 0;
};

class ShopButtonTest : public PlayerProgressTest::MemoryStoreTest {
protected:
  void SetUp() override {
    MemoryStoreTest::SetUp();
    Harbinvale::MyVibration::SetDevice(&haptics);
    ResourcesManager::Reset();
    ResourcesManager::SetSaveLoadService(&service);
    Gameplay::Levels::TimeStopper::Reset();
    Gameplay::Levels::WorldProgress::Install(&progress);
    RewardedOffers::Install(&ads);
    Engine::EventSystem::Reset();
    runner = Engine::GameObject::Create("Bootstrapper")->AddComponent<ShopTestRunner>();
    auto container = std::make_shared<Infrastructure::Services::ServiceContainer>();
    Infrastructure::Services::ServiceRegistrator(*container)
        .RegisterSingle<Infrastructure::Services::Timer::ITimerService>(
            std::make_shared<Infrastructure::Services::Timer::TimerService>(*runner));
    Infrastructure::Services::ServiceContext::Reset();
    Infrastructure::Services::ServiceContext::Initialize(container);
  }
  void TearDown() override {
    Infrastructure::Services::ServiceContext::Reset();
    RewardedOffers::Install(nullptr);
    Gameplay::Levels::WorldProgress::Install(nullptr);
    Gameplay::Levels::TimeStopper::Reset();
    ResourcesManager::Reset();
    Harbinvale::MyVibration::SetDevice(nullptr);
    MemoryStoreTest::TearDown();
  }

  void Hold(Amounts amounts) {
    Resources held;
    held.values = amounts;
    service.SaveResources(held);
    ResourcesManager::Reset();
    ResourcesManager::SetSaveLoadService(&service);
  }
  Amounts Stock() { return ResourcesManager::CurrentResources().value_or(service.LoadResources()).values; }

  // A live copy of a shipped counter with its canvas opened, as the door zone does.
  Engine::GameObject* OpenCounter(const std::string& path) {
    auto* counterTemplate = db.Load<Engine::GameObject>(path);
    if (!counterTemplate) throw std::runtime_error("no counter " + path + "\n" + TestSupport::Faults(db));
    Engine::GameObject* counter = Engine::Instantiate(*counterTemplate);
    world.StepFrames(1);
    counter->GetComponentInChildren<Gameplay::Shop::CanvasController>()->Enable();
    world.StepFrames(2);
    return counter;
  }
  // A tap on the middle of the button, through the event system.
  void Press(ShopButtonUI& button) {
    Engine::EventSystem::Click(button.GetComponent<Engine::RectTransform>()->ScreenRect().center());
    world.StepFrames(1);
  }

  Engine::World world;
  Engine::AssetDatabase db{std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content"};
  Infrastructure::PlayerProgress::SaveLoadService service;
  Harbinvale::RecordingHaptics haptics;
  ShopFakeProgress progress;
  HeldAds ads;
  ShopTestRunner* runner = nullptr;
};

TEST_F(ShopButtonTest, TheHomeCounterTakesEachLevelsPriceAndTellsTheUnlockListenersOnce) {
  struct Case {
    int level;
    Amounts price;
  };
  // The home track's prices by the level bought from.
  const Case cases[] = {{0, {12, 6, 0, 0, 0, 0}}, {1, {80, 30, 6, 0, 0, 0}}, {5, {800, 300, 40, 20, 0, 0}}};
  auto* onHomeUpgraded = db.Load<Common::GameEvents::GameEvent>("Data/Events/Buildings/OnHomeUpgraded");
  ASSERT_NE(onHomeUpgraded, nullptr);
  CountingListener listener;
  onHomeUpgraded->AddListener(&listener);
  auto* home = db.Load<Gameplay::Shop::UpgradeItem>("Data/Shop/Items/HomeUpgrade");
  ASSERT_NE(home, nullptr);
  home->SetSaveLoadService(&service);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Gameplay::Shop::UpgradeLevels levels;
    levels.Home = c.level;
    service.SaveUpgradeLevels(levels);
    home->currentLevel->value = static_cast<float>(c.level);
    Amounts held = c.price;
    held[0] += 3;  // a little more wood than the price
    Hold(held);
    listener.raised = 0;
    Engine::LogCapture capture;

    Engine::GameObject* counter = OpenCounter("Prefabs/Buildings/MainBuilding/Counter");
    auto* button = counter->GetComponentInChildren<ShopButtonUI>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->myButton->IsInteractable());
    Press(*button);

    EXPECT_EQ(Stock(), (Amounts{3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(service.LoadUpgradeLevels().Home, c.level + 1);
    EXPECT_EQ(listener.raised, 1);
    EXPECT_EQ(capture.Count("Bought: HomeUpgrade"), 1);
    EXPECT_EQ(capture.CountContaining("TutorialHomeUpdate_" + std::to_string(c.level + 2) + "<"), 1);
    Engine::DestroyImmediate(counter);
  }
  onHomeUpgraded->RemoveListener(&listener);
}

TEST_F(ShopButtonTest, APlayerShortOfThePriceKeepsEverythingAndTheButtonShakes) {
  Hold({11, 6, 0, 0, 0, 0});  // one wood short of home level 1
  auto* home = db.Load<Gameplay::Shop::UpgradeItem>("Data/Shop/Items/HomeUpgrade");
  home->SetSaveLoadService(&service);
  Engine::GameObject* counter = OpenCounter("Prefabs/Buildings/MainBuilding/Counter");
  auto* button = counter->GetComponentInChildren<ShopButtonUI>();
  EXPECT_FALSE(button->myButton->IsInteractable());
  Engine::LogCapture capture;

  Press(*button);
  EXPECT_EQ(Stock(), (Amounts{11, 6, 0, 0, 0, 0}));
  EXPECT_FALSE(store.HasKey("UpgradeLevels"));
  EXPECT_TRUE(button->myButton->IsShaking());
  EXPECT_EQ(haptics.Count(MyHapticTypes::Failure), 1);
  EXPECT_EQ(capture.CountContaining("Bought:"), 0);
  EXPECT_TRUE(ads.placements.empty());  // the home has no free offer
  // A moment later the lack shake points the way to the forest and watches the item.
  world.StepSeconds(0.2f);
  EXPECT_EQ(capture.Count("SetTargetItem"), 1);
  EXPECT_EQ(ResourcesManager::TargetItem(), button->Item());
}

// The button's roll about z, in signed degrees (the calm shake turns it about z only).
float Roll(const Engine::Transform& button) {
  const glm::quat q = button.localRotation();
  return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

// The calm shake of the home button (1.2 s a round, 12 degrees of force, after half a second):
// still during its delay, then swinging both ways in every round for as long as the button can
// be pressed; a purchase that leaves the next level unaffordable and a shut canvas each stop it
// upright, and it comes back when the button can be pressed again.
TEST_F(ShopButtonTest, TheIdleShakeSwingsOnItsCadenceWhileTheButtonCanBePressedAndStopsUpright) {
  Hold({20, 10, 0, 0, 0, 0});  // home level 1 costs 12 wood and 6 rock; level 2 far more
  auto* home = db.Load<Gameplay::Shop::UpgradeItem>("Data/Shop/Items/HomeUpgrade");
  home->SetSaveLoadService(&service);
  Engine::GameObject* counter = OpenCounter("Prefabs/Buildings/MainBuilding/Counter");
  auto* button = counter->GetComponentInChildren<ShopButtonUI>();
  auto* shake = counter->GetComponentInChildren<Gameplay::Shop::ButtonShakeAnimation>();
  auto* canvas = counter->GetComponentInChildren<Gameplay::Shop::CanvasController>();
  ASSERT_TRUE(button && shake && canvas);
  const Engine::Transform& rocked = *button->transform();
  ASSERT_TRUE(button->myButton->IsInteractable());

  // From the moment it can be pressed: [lowest, highest] roll over a stretch of seconds.
  auto swing = [&](float seconds) {
    float low = 0.0f, high = 0.0f;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      world.StepFrames(1);
      low = std::min(low, Roll(rocked));
      high = std::max(high, Roll(rocked));
    }
    return std::pair{low, high};
  };
  auto restart = [&] {
    shake->TryRestartShake();
    const auto [low, high] = swing(0.45f);
    EXPECT_NEAR(low, 0.0f, 1e-3f) << "moved during its start delay";
    EXPECT_NEAR(high, 0.0f, 1e-3f) << "moved during its start delay";
  };
  restart();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const auto [low, high] = swing(1.2f);
    EXPECT_LT(low, -5.0f);
    EXPECT_GT(high, 5.0f);
    EXPECT_LT(std::max(-low, high), 20.0f);
  }

  Press(*button);  // buys level 1; level 2 is out of reach
  ASSERT_EQ(service.LoadUpgradeLevels().Home, 1);
  ASSERT_FALSE(button->myButton->IsInteractable());
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_EQ(swing(1.5f), (std::pair{0.0f, 0.0f}));

  Hold({900, 400, 60, 30, 0, 0});  // enough again: the button wakes and so does the shake
  world.StepFrames(2);
  ASSERT_TRUE(button->myButton->IsInteractable());
  EXPECT_TRUE(shake->IsShaking());
  swing(0.5f);
  const auto [low, high] = swing(1.2f);
  EXPECT_LT(low, -5.0f);
  EXPECT_GT(high, 5.0f);

  canvas->Disable();
  world.StepFrames(1);
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_NEAR(Roll(rocked), 0.0f, 1e-3f);
  EXPECT_EQ(swing(1.5f), (std::pair{0.0f, 0.0f}));
}

// A refused click shakes the button along its path and the lack shake restarts it a moment later;
// clicked again mid-shake it starts over. However often it starts again, it ends where it stood,
// in its own colour.
TEST_F(ShopButtonTest, TheErrorShakeEndsWhereTheButtonStoodHoweverOftenItRestarts) {
  Hold({0, 0, 0, 0, 0, 0});
  auto* home = db.Load<Gameplay::Shop::UpgradeItem>("Data/Shop/Items/HomeUpgrade");
  home->SetSaveLoadService(&service);
  Engine::GameObject* counter = OpenCounter("Prefabs/Buildings/MainBuilding/Counter");
  auto* button = counter->GetComponentInChildren<ShopButtonUI>();
  auto* rect = button->GetComponent<Engine::RectTransform>();
  Engine::Image* background = button->myButton->buttonBackgroundImage.Get();
  ASSERT_TRUE(rect && background);
  const glm::vec2 home0 = rect->anchoredPosition;
  const glm::vec4 colour = background->color;

  Press(*button);
  world.StepSeconds(0.05f);
  EXPECT_GT(glm::distance(rect->anchoredPosition, home0), 1.0f) << "the shake did not move the button";
  world.StepSeconds(0.1f);  // the lack shake has restarted it
  Press(*button);           // and a second click mid-shake
  world.StepSeconds(0.15f);
  ASSERT_TRUE(button->myButton->IsShaking());
  world.StepSeconds(1.5f);
  EXPECT_FALSE(button->myButton->IsShaking());
  EXPECT_LT(glm::distance(rect->anchoredPosition, home0), 1e-3f);
  EXPECT_LT(glm::distance(background->color, colour), 1e-4f);
}

TEST_F(ShopButtonTest, TheFreeOfferComesEverySecondPurchaseAndARepeatedRewardPaysOnce) {
  // One button selling the heal potion (10 wood, 5 bones, free offer on).
  auto* item = db.Load<Gameplay::Shop::ShopItem>("Data/Shop/Items/HealPotion");
  ASSERT_NE(item, nullptr);
  Engine::GameObject* counter = OpenCounter("Prefabs/Buildings/MainBuilding/Counter");
  auto* button = counter->GetComponentInChildren<ShopButtonUI>();
  button->SetShopItem(item);
  int successes = 0;
  button->clickSuccessEvent.AddListener([&] { ++successes; });

  Hold({10, 0, 5, 0, 0, 0});
  world.StepFrames(1);
  Press(*button);  // paid: arms the offer
  EXPECT_EQ(Stock(), (Amounts{0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(item->IsAdOfferAvailable());
  EXPECT_EQ(successes, 1);
  world.StepFrames(1);
  EXPECT_TRUE(button->myButton->IsInteractable());  // short, but the offer is armed
  EXPECT_TRUE(button->adPriceBar->activeSelf());
  EXPECT_FALSE(button->woodPriceBar->activeSelf());

  Press(*button);  // free: asks for a rewarded view
  ASSERT_EQ(ads.placements, std::vector<std::string>{"HomeUpgradeButton Free Offer"});
  ASSERT_TRUE(ads.pending);
  auto reward = ads.pending;
  reward(true);
  reward(true);  // the same outcome reported again
  EXPECT_EQ(successes, 2);
  EXPECT_FALSE(item->IsAdOfferAvailable());
  EXPECT_EQ(Stock(), (Amounts{0, 0, 0, 0, 0, 0}));

  world.StepFrames(1);
  Press(*button);  // short and no offer: nothing, never two free ones in a row
  EXPECT_EQ(ads.placements.size(), 1u);
  EXPECT_EQ(successes, 2);

  Hold({10, 0, 5, 0, 0, 0});
  world.StepFrames(1);
  Press(*button);  // paid again: the offer is armed again
  EXPECT_EQ(successes, 3);
  EXPECT_TRUE(item->IsAdOfferAvailable());
  Press(*button);
  ASSERT_EQ(ads.placements.size(), 2u);
  ads.pending(false);  // no reward: nothing bought, the offer stays
  EXPECT_EQ(successes, 3);
  EXPECT_TRUE(item->IsAdOfferAvailable());

  // An item sold only for a view (the hospital's big heart) is bought once per rewarded view.
  button->SetShopItem(db.Load<Gameplay::Shop::ShopItem>("Data/Shop/Items/AdHeal"));
  world.StepFrames(1);
  Press(*button);
  ASSERT_EQ(ads.placements.size(), 3u);
  ads.pending(true);
  EXPECT_EQ(successes, 4);
}

TEST_F(ShopButtonTest, ATutorialOfferIsFreeOnceAndThenThePaidItemReturns) {
  auto* usual = db.Load<Gameplay::Shop::UpgradeItem>("Data/Shop/Items/HealthUp");
  auto* tutorial = db.Load<Gameplay::Shop::UpgradeItem>("Data/Shop/Items/HealthUpTutorial");
  ASSERT_TRUE(usual && tutorial);
  usual->SetSaveLoadService(&service);
  tutorial->SetSaveLoadService(&service);
  Engine::GameObject* counter = OpenCounter("Prefabs/Buildings/MainBuilding/Counter");
  auto* button = counter->GetComponentInChildren<ShopButtonUI>();
  button->SetShopItem(usual);
  auto* offer = button->gameObject()->AddComponent<Gameplay::Shop::TutorialOffer>();
  offer->tutorialItem = Engine::Ref<Gameplay::Shop::ShopItem>(tutorial);
  offer->usualItem = Engine::Ref<Gameplay::Shop::ShopItem>(usual);
  offer->shopButton = Engine::Ref<ShopButtonUI>(button);
  offer->itemType = Common::ConstantsAndEnums::ItemType::HealthUp;
  button->clickSuccessEvent.AddListener([offer] { offer->DeactivateFreeOffer(); });
  world.StepFrames(1);
  ASSERT_EQ(button->Item(), tutorial);

  Press(*button);  // nothing held, and yet the tutorial level is bought
  EXPECT_EQ(service.LoadUpgradeLevels().PlayerMaxHp, 1);
  EXPECT_TRUE(progress.record.isHealthUpFreeOfferUsed);
  EXPECT_EQ(progress.saves, 1);
  EXPECT_EQ(button->Item(), usual);
  Press(*button);  // the paid item at level 1: short, nothing happens
  EXPECT_EQ(service.LoadUpgradeLevels().PlayerMaxHp, 1);

  // A counter loaded after the offer was taken sells the paid item from the start.
  auto* later = Engine::GameObject::Create("Later")->AddComponent<Gameplay::Shop::TutorialOffer>();
  later->itemType = Common::ConstantsAndEnums::ItemType::HealthUp;
  world.StepFrames(1);
  EXPECT_FALSE(later->IsFreeOfferActive());
}

TEST(RelevanceTest, ACounterWithNoButtonLeftStaysShutUntilOneReturns) {
  Engine::World world;
  auto* canvasObject = Engine::GameObject::Create("Canvas");
  auto* controller = canvasObject->AddComponent<Gameplay::Shop::CanvasController>();
  controller->canvas = Engine::Ref<Engine::Canvas>(canvasObject->AddComponent<Engine::Canvas>());
  auto* checker = canvasObject->AddComponent<Gameplay::Shop::UIRelevanceChecker>();
  checker->canvasEnablerDisabler = Engine::Ref<Gameplay::Shop::CanvasController>(controller);
  Engine::GameObject* buttons[] = {Engine::GameObject::Create("A"), Engine::GameObject::Create("B")};
  for (auto* b : buttons) checker->relevantInterfaceObjects.emplace_back(b);
  world.StepFrames(1);
  EXPECT_EQ(checker->RelevantCount(), 2);

  buttons[0]->SetActive(false);
  buttons[1]->SetActive(false);
  EXPECT_EQ(checker->RelevantCount(), 0);
  controller->Enable();  // the player at the door: nothing to show
  EXPECT_FALSE(controller->IsCanvasShown());
  controller->Disable();
  buttons[1]->SetActive(true);
  EXPECT_EQ(checker->RelevantCount(), 1);
  controller->Enable();
  EXPECT_TRUE(controller->IsCanvasShown());
}

TEST(ButtonTipTest, TheTipShowsWhileEnabledAndNothingOnceDisabled) {
  Engine::World world;
  auto* object = Engine::GameObject::Create("Tip");
  auto* label = object->AddComponent<Engine::Text>();
  auto* tip = object->AddComponent<Gameplay::Shop::ButtonTip>();
  tip->tipTextField = Engine::Ref<Engine::Text>(label);
  tip->buttonTip = "Bring the rest from outside the hub";
  world.StepFrames(1);
  EXPECT_EQ(label->text, "Bring the rest from outside the hub");
  tip->SetEnabled(false);
  EXPECT_EQ(label->text, "");
  world.StepFrames(2);
  EXPECT_EQ(label->text, "") << "a disabled tip no longer writes";
  tip->SetEnabled(true);
  world.StepFrames(1);
  EXPECT_EQ(label->text, "Bring the rest from outside the hub");
}

TEST(TimerButtonTest, TheCountdownReadsWholeMinutesAndSecondsRoundedHalfToEven) {
  const std::pair<float, const char*> cases[] = {{59.6f, "01:00"}, {5.0f, "00:05"}, {75.2f, "01:15"},
                                                 {0.5f, "00:00"},  {1.5f, "00:02"}, {900.0f, "15:00"}};
  for (const auto& [seconds, shown] : cases)
    EXPECT_EQ(Gameplay::Shop::TimerButtonUI::FormatTime(seconds), shown) << seconds;
}

TEST(ShopContentTest, PricesOfKindsNobodyHoldsAndCallbacksWiredToNothingAreNamed) {
  TestSupport::TempContent content;
  content.Write({
      {"Data/Stage.json", R"({ "$type": "FloatVariable" })"},
      {"Data/Potion.json", R"({ "$type": "ShopItem", "priceBalances": { "$ref": "Data/PotionBalance" } })"},
      {"Data/PotionBalance.json", R"({ "$type": "UpgradesStagesBalance", "numberOfStages": 1,
        "currentStage": { "useChoice": "DataVariable", "dataVariable": { "$ref": "Data/Stage" } },
        "stagePrices": [ { "$ref": "Data/PotionPrice" } ] })"},
      {"Data/PotionPrice.json", R"({ "$type": "StagePrice", "resourceTypes": [ "Wood", "Health" ],
        "resourcePrices": [ { "constantValue": 3 }, { "constantValue": 1 } ] })"},
      {"Data/Formula.json", R"({ "$type": "UpgradesStagesBalance", "numberOfStages": 2, "useFormulas": true,
        "currentStage": { "useChoice": "DataVariable", "dataVariable": { "$ref": "Data/Stage" } },
        "resourceTypes": [ "Weapon" ], "balanceFormulas": [ { "$ref": "Data/One" } ] })"},
      {"Data/One.json", R"({ "$type": "BalanceFormula", "priceFormula": "1" })"},
      {"Prefabs/Counter.json", R"({ "$template": true, "children": [ { "name": "Button", "components": [
        { "$type": "ShopButtonUI", "item": { "$ref": "Data/Potion" },
          "clickSuccessEvent": [ { "method": "Raise" }, { "target": { "$ref": "Button" }, "component": "ShopButtonUI",
                                                          "method": "Explode" } ] } ] } ] })"},
  });
  content.WriteBuildScenes();
  const auto faults = Engine::ValidateContent(content.root());
  std::string all;
  for (const auto& f : faults) all += f.ToString() + "\n";
  for (const std::string& expected :
       {std::string("Data/PotionPrice.json: resourceTypes[1]: Health cannot be paid"),
        std::string("Data/Formula.json: resourceTypes[0]: Weapon cannot be paid"),
        std::string("Prefabs/Counter.json: children[0].components[0].clickSuccessEvent[0]: a call needs a \"target\""),
        std::string("Prefabs/Counter.json: children[0].components[0].clickSuccessEvent[1].target: cannot call "
                    "ShopButtonUI.Explode")})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n in:\n" << all;
}

}  // namespace
