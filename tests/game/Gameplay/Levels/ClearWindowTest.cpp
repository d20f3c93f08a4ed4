// The forest's clear window on the shipped content, through GameSession with the SQLite save: it
// opens after its delay when the forest is won, only once the forest totem stands; its upgrade is
// free the first time and then sold at the forest track's price; "Next forest" loads the forest
// again, laid out anew for the raised level with the level's stronger sources.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Store/PrefsStore.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "game/Common/ConstantsAndEnums/Enums.h"
#include "game/GameUI/DelayedCanvasEnabler.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Levels/LevelCanvasClearOpener.h"
#include "game/Gameplay/Levels/LevelConditions.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Gameplay/Shop/CanvasController.h"
#include "game/Gameplay/Shop/ShopItem.h"
#include "game/Gameplay/Shop/UpgradeClearedLevelButtonUI.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"
#include "tests/support/SaveRecords.h"
#include "tests/support/ShippedGame.h"

namespace {

using Common::ConstantsAndEnums::LevelName;
using Common::ConstantsAndEnums::LevelType;
using Common::ConstantsAndEnums::PickupType;
using Common::ConstantsAndEnums::Enums::BuildingType;
using Gameplay::Gathering::ResourcesManager;
using Gameplay::Levels::WorldProgress;
using Infrastructure::GameSession;
using Infrastructure::StateMachine::States::PrefabLevelLoadingState;

class ClearWindowTest : public TestSupport::ShippedGameTest {
protected:
  ClearWindowTest() : ShippedGameTest("clearwin") {}

  // Each save name gives a session its own save, and the override makes the forest the first
  // level.
  Infrastructure::SessionOptions Options(const std::string& saveName = "save") const {
    Infrastructure::SessionOptions options = ShippedGameTest::Options(saveName);
    options.firstLevelOverride = "Forest";
    return options;
  }

  // There must be a current level, so call this only once the session has reached its loop.
  static Engine::GameObject& Level() { return *PrefabLevelLoadingState::CurrentLevel()->gameObject(); }

  // The window the level's opener opens (handed over by the interface factory).
  static Gameplay::Shop::CanvasController* Window() {
    // The chain is looked up afresh on every call, so after a reload it leads to the new level's
    // window. A missing link gives null, which a test can check for.
    auto* opener = Level().GetComponentInChildren<Gameplay::Levels::LevelCanvasClearOpener>();
    auto* enabler = opener ? opener->delayedCanvasEnabler.Get() : nullptr;
    return enabler ? enabler->canvasEnablerDisabler.Get() : nullptr;
  }

  // What the forest's win does: its conditions raise `winLevel`.
  static void Win() { Level().GetComponentInChildren<Gameplay::Levels::LevelConditions>()->winLevel.Invoke(); }

  static void Tap(const Engine::Component& control) {
    // The tap goes through the event system at the middle of the control's screen area, instead of
    // calling the button's handler directly.
    Engine::EventSystem::Click(control.GetComponent<Engine::RectTransform>()->ScreenRect().center());
  }

  static Engine::Component& NamedButton(const char* name) {
    for (auto* button : Window()->gameObject()->GetComponentsInChildren<Engine::Button>())
      if (button->gameObject()->name() == name) return *button;
    // ADD_FAILURE records the failure but does not stop the test, and a reference has to be
    // returned, so the window itself is handed back.
    ADD_FAILURE() << "no button " << name;
    return *Window();
  }

  static void StepSeconds(GameSession& session, float seconds) {
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so 1.4 s gives 84
    // frames even if the product falls slightly below 84.
    session.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f));
  }
};

TEST_F(ClearWindowTest, TheWindowOpensAfterItsDelayOnlyOnceTheForestTotemStands) {
  for (const bool totem : {false, true}) {
    SCOPED_TRACE(totem ? "totem restored" : "totem in ruins");
    // Separate saves keep the second round from continuing the first one's progress.
    GameSession session(Options(totem ? "with" : "without"));
    session.Start();
    // 900 frames allow up to 15 s of game time for loading the forest.
    ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::Forest); }, 900))
        << session.Summary();
    ASSERT_NE(Window(), nullptr) << "the forest's opener has its window";
    // The trigger is set before the win in both rounds, so the totem is the only difference
    // between them.
    WorldProgress::Get().WorldTriggers().SetBuildingConstructed(BuildingType::ForestTotemRuins, totem);
    StepSeconds(session, 1.0f);
    EXPECT_FALSE(Window()->IsCanvasShown()) << "hidden until the win";
    Win();
    StepSeconds(session, 1.4f);
    EXPECT_FALSE(Window()->IsCanvasShown()) << "not before its delay";
    StepSeconds(session, 0.2f);
    // 1.6 s after the win the delay is over, which places it between 1.4 and 1.6 s. The window
    // shows only in the round with the totem.
    EXPECT_EQ(Window()->IsCanvasShown(), totem);
    StepSeconds(session, 5.0f);
    // Five more seconds show that a refused window does not open late and that an open one stays
    // open.
    EXPECT_EQ(Window()->IsCanvasShown(), totem);
  }
}

TEST_F(ClearWindowTest, TheFirstUpgradeIsFreeTheNextPaysTheTrackPriceAndNextForestLoadsTheRaisedLevel) {
  GameSession session(Options());
  session.Start();
  ASSERT_TRUE(session.world().StepUntil([&] { return InLoop(session, LevelName::Forest); }, 900)) << session.Summary();
  // Kept for comparison with the seed of the forest loaded at the end.
  const int firstSeed = session.store().GetInt("ForestSeed");
  // The fallback of -1 tells a forest generated at level 0 from one that was not recorded at all.
  EXPECT_EQ(session.store().GetInt("ForestLevelLastGenerated", -1), 0);
  WorldProgress::Get().WorldTriggers().SetBuildingConstructed(BuildingType::ForestTotemRuins, true);
  Win();
  // 200 frames are about 3.3 s, comfortably more than the window's delay.
  ASSERT_TRUE(session.world().StepUntil([&] { return Window()->IsCanvasShown(); }, 200));
  session.StepFrames(2);

  auto* upgrade = Window()->gameObject()->GetComponentInChildren<Gameplay::Shop::UpgradeClearedLevelButtonUI>();
  ASSERT_NE(upgrade, nullptr);
  ASSERT_EQ(upgrade->Item()->name(), "ForestUpTutorial");
  // An empty price table is what makes this first offer free, so the tap works without any
  // resources being added.
  EXPECT_TRUE(upgrade->Item()->GetPriceTable().empty());
  Tap(*upgrade);
  session.StepFrames(2);
  EXPECT_EQ(WorldProgress::Get().UpgradeLevel(LevelType::Forest), 1);
  EXPECT_TRUE(WorldProgress::Get().WorldTriggers().isForestTotemFreeOfferUsed);

  // The paid upgrade from level 1: 120 + 80 s wood, 50 + 30 s rock, 10 + 10 s bone, 1 + s skulls.
  ASSERT_EQ(upgrade->Item()->name(), "ForestUp");
  // The figures are those for s = 1: 120 + 80 = 200 wood, 50 + 30 = 80 rock, 10 + 10 = 20 bone and
  // 1 + 1 = 2 skulls.
  const std::map<PickupType, std::int32_t> price = {
      {PickupType::Wood, 200}, {PickupType::Rock, 80}, {PickupType::Bone, 20}, {PickupType::Skull, 2}};
  EXPECT_EQ(upgrade->Item()->GetPriceTable(), price);
  std::map<PickupType, std::int32_t> held;
  for (const auto& [kind, amount] : price) {
    // The amount held before is the baseline for the final check. Wood, for example, gets 199,
    // then 1 more, and loses 200, which must end at the same number.
    held[kind] = ResourcesManager::GetResourceAmount(kind);
    ResourcesManager::AddResources(kind, amount - 1);
  }
  session.StepFrames(2);
  Tap(*upgrade);  // one short of every kind: nothing is taken
  session.StepFrames(2);
  EXPECT_EQ(WorldProgress::Get().UpgradeLevel(LevelType::Forest), 1);
  // The missing unit of each kind brings the added resources to exactly the price.
  for (const auto& [kind, amount] : price) ResourcesManager::AddResources(kind, 1);
  session.StepFrames(2);
  Tap(*upgrade);
  session.StepFrames(2);
  EXPECT_EQ(WorldProgress::Get().UpgradeLevel(LevelType::Forest), 2);
  for (const auto& [kind, amount] : price)
    EXPECT_EQ(ResourcesManager::GetResourceAmount(kind), held[kind]) << "the price, exactly";

  Tap(NamedButton("NextButton"));
  // Being in the forest's loop is already true before the tap, so the entry count of 2 is needed
  // to know that the second forest has been entered.
  ASSERT_TRUE(session.world().StepUntil(
      [&] { return InLoop(session, LevelName::Forest) && session.store().GetInt("ForestNumberOfTimesEntered") == 2; },
      900))
      << session.Summary();
  // The new layout was generated for level 2, reached by the free upgrade and the paid one.
  EXPECT_EQ(session.store().GetInt("ForestLevelLastGenerated", -1), 2);
  EXPECT_NE(session.store().GetInt("ForestSeed"), firstSeed) << "a new layout for the new level";
  // Sources of the raised level: a small tree has 30 + 10 f health.
  int trees = 0;
  for (auto* health : Engine::FindObjectsOfType<Gameplay::Health::Health>())
    if (health->gameObject()->name() == "ForestTreeSmall(Clone)") {
      ++trees;
      // With f = 2 the formula gives 30 + 10 * 2 = 50.
      EXPECT_EQ(health->GetMaxHp(), 50);
    }
  // Without this check the loop would also pass if it found no small tree at all.
  EXPECT_GT(trees, 0);
  EXPECT_FALSE(Window()->IsCanvasShown()) << "the new forest's window waits for its own win";
}

}  // namespace
