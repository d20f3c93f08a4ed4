// The UI factory on a running world with templates built in code: the screen-space canvases by
// the level's hideResources, circular buff timers with and without an icon, and the level windows
// chosen by level name.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/UI/Button.h"
#include "engine/UI/Graphics.h"
#include "game/GameUI/FadeScreen.h"
#include "game/Gameplay/Buff/IBuff.h"
#include "game/Gameplay/Buff/Mjolnir.h"
#include "game/Gameplay/Buff/Rampage.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Shop/UpgradeClearedLevelButtonUI.h"
#include "game/Infrastructure/AssetManagement/AssetProvider.h"
#include "game/Infrastructure/Factory/AssetReferences.h"
#include "game/Infrastructure/Factory/GameFactoryUI.h"
#include "game/Infrastructure/Factory/SearchTimerSliderObject.h"
#include "game/Infrastructure/Factory/UITimer.h"
#include "game/Infrastructure/Services/Timer/KeyType.h"

namespace GameFactoryUITesting {
// Exercises the UI factory against template objects built in code and checks what it returns: the
// name, the parent, the parts and the references of each copy. The fixture holds one world, one
// catalogue of templates and one factory that keeps the catalogue's address, so a test fills
// catalogue entries first and calls the factory afterwards. A copy is recognised by the "(Clone)"
// suffix and by its parent transform. Table-driven tests build a fresh root for each case, so
// children made for one case do not count in the next. Where a level or the catalogue has nothing
// to offer, the expected result is a null pointer.
struct TravellingMerchantTimer {};  // a timer key that is not a buff
}  // namespace GameFactoryUITesting

namespace {
using Common::ConstantsAndEnums::LevelName;
using Gameplay::Levels::Level;
using Infrastructure::AssetManagement::AssetProvider;
using Infrastructure::Factory::AssetReferences;
using Infrastructure::Factory::GameFactoryUI;
using Infrastructure::Factory::SearchTimerSliderObject;
using Infrastructure::Factory::UITimer;
using Infrastructure::Services::Timer::KeyType;

// Goes one level deep and keeps the order of children(), so a single comparison of the result
// checks the count, the names and the order of the children together.
std::vector<std::string> ChildNames(const Engine::Transform& t) {
  std::vector<std::string> names;
  for (Engine::Transform* child : t.children()) names.push_back(child->gameObject()->name());
  return names;
}

// Returns the new object rather than the parent, so a caller can add a component in the same
// expression or hang further children below it.
Engine::GameObject* Child(const char* name, Engine::GameObject* parent) {
  Engine::GameObject* object = Engine::GameObject::Create(name);
  object->transform()->SetParent(parent->transform(), false);
  return object;
}

class GameFactoryUITest : public ::testing::Test {
protected:
  // The members are built before this body runs, so the world already exists when the first
  // objects are created. Only the two screen-space canvases are filled here; a test that needs
  // another template has to set that entry itself before it calls the factory.
  GameFactoryUITest() {
    parent = Engine::GameObject::Create("LevelUI")->transform();
    catalogue.resourceCanvasPath = Engine::GameObject::Create("ResourceCanvas");
    catalogue.vibroCanvasPath = Engine::GameObject::Create("VibroCanvas");
  }

  // Each call puts a new level object into the world. Tests that depend on the level's name alone
  // leave hideResources at false.
  Level& MakeLevel(LevelName name, bool hideResources = false) {
    auto* level = Engine::GameObject::Create("Level")->AddComponent<Level>();
    level->levelName = name;
    level->hideResources = hideResources;
    return *level;
  }

  // A timer whose first image and first label are decoys outside the places the factory must
  // look: the fill is the marked child's image, the label the one under the layout group.
  void MakeTimerTemplate() {
    Engine::GameObject* timer = Engine::GameObject::Create("TimerCircle");
    Child("Frame", timer)->AddComponent<Engine::Image>();
    Child("Caption", timer)->AddComponent<Engine::Text>();
    Engine::GameObject* fill = Child("Fill", timer);
    fill->AddComponent<Engine::Image>();
    // This component is the mark that tells Fill apart from Frame, which was added earlier and
    // carries an Image as well.
    fill->AddComponent<SearchTimerSliderObject>();
    Engine::GameObject* row = Child("Row", timer);
    row->AddComponent<Engine::LayoutGroup>();
    Child("Seconds", row)->AddComponent<Engine::Text>();
    catalogue.timerCircleUIPath = timer;

    auto icon = [](const char* name) {
      Engine::GameObject* object = Engine::GameObject::Create(name);
      // The icon templates stand away from the origin on purpose: a copy that merely kept the
      // template's position would fail the origin check in the timer test.
      object->transform()->SetPosition({7.0f, 8.0f, 9.0f});
      return object->AddComponent<Engine::Image>();
    };
    catalogue.rampageIconPath = icon("RampageIcon");
    catalogue.mjolnirIconPath = icon("MjolnirIcon");
    catalogue.regenerationIconPath = icon("PotionRegenerationIcon");
  }

  Engine::World world;
  AssetReferences catalogue;
  // Takes the address of catalogue, so catalogue has to be declared before it and outlive it.
  // Entries set later in a test are visible to the factory through that pointer.
  GameFactoryUI factory{std::make_shared<AssetProvider>(), &catalogue};
  Engine::Transform* parent = nullptr;
};

TEST_F(GameFactoryUITest, ScreenSpaceUIHidesOnlyTheResourceCanvas) {
  struct Case {
    bool hideResources;
    std::vector<std::string> canvases;
  };
  const Case cases[] = {{false, {"ResourceCanvas(Clone)", "VibroCanvas(Clone)"}}, {true, {"VibroCanvas(Clone)"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hideResources ? "resources hidden" : "resources shown");
    // With a shared root the second case would still see both canvases of the first one.
    Engine::Transform* root = Engine::GameObject::Create("Root")->transform();
    factory.CreateScreenSpaceUI(root, MakeLevel(LevelName::Forest, c.hideResources));
    // The full list is compared, so the resource canvas has to come before the vibration canvas
    // and no third child may appear.
    EXPECT_EQ(ChildNames(*root), c.canvases);
  }
}

TEST_F(GameFactoryUITest, TimerFindsItsPartsAndGetsTheIconOfItsBuff) {
  MakeTimerTemplate();
  struct Case {
    const char* what;
    const KeyType& type;
    const char* icon;  // null: no icon
  };
  // Two buff keys with an icon are set against two keys without one. IBuff itself is the key of
  // the shared interface, not of a concrete buff, so it must give a timer without an icon rather
  // than some default picture.
  const Case cases[] = {
      {"Rampage", KeyType::Of<Gameplay::Buff::Rampage>(), "RampageIcon(Clone)"},
      {"Mjolnir", KeyType::Of<Gameplay::Buff::Mjolnir>(), "MjolnirIcon(Clone)"},
      {"a timer that is not a buff", KeyType::Of<GameFactoryUITesting::TravellingMerchantTimer>(), nullptr},
      {"the common buff key itself", KeyType::Of<Gameplay::Buff::IBuff>(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Transform* root = Engine::GameObject::Create("Timers")->transform();
    std::shared_ptr<UITimer> timer = factory.CreateTimerScreenSpace(root, c.type);

    ASSERT_NE(timer, nullptr);
    ASSERT_NE(timer->gameObject.Get(), nullptr);
    Engine::Transform* copy = timer->gameObject->transform();
    EXPECT_EQ(copy->parent(), root);
    // The timer must own a copy; handing out the catalogue's object would let one timer change the
    // template of the next.
    EXPECT_NE(timer->gameObject.Get(), catalogue.timerCircleUIPath.Get());
    ASSERT_NE(timer->slider.Get(), nullptr);
    // The path is looked up inside the copy, so this fails both for the decoy under Frame and for
    // a reference that still points into the template.
    EXPECT_EQ(timer->slider->transform(), copy->Find("Fill"));
    ASSERT_NE(timer->text.Get(), nullptr);
    EXPECT_EQ(timer->text->transform(), copy->Find("Row/Seconds"));
    EXPECT_EQ(timer->durationInSeconds, 0);

    Engine::Transform* row = copy->Find("Row");
    if (!c.icon) {
      EXPECT_EQ(timer->icon.Get(), nullptr);
      // Without an icon the row keeps its label alone: no empty placeholder is left beside it.
      EXPECT_EQ(ChildNames(*row), std::vector<std::string>{"Seconds"});
      continue;
    }
    ASSERT_NE(timer->icon.Get(), nullptr);
    EXPECT_EQ(timer->icon->gameObject()->name(), c.icon);
    EXPECT_EQ(timer->icon->transform()->parent(), row);
    // The template stands at (7, 8, 9), about 13.9 units from the origin, so a length near zero
    // shows that the copy was placed and did not inherit the position.
    EXPECT_NEAR(glm::length(timer->icon->transform()->position()), 0.0f, 1e-5f) << "at the origin";
    // A quaternion and its negative describe the same rotation, so w may be 1 or -1 when there is
    // no rotation; hence the absolute value.
    EXPECT_NEAR(std::abs(timer->icon->transform()->rotation().w), 1.0f, 1e-5f) << "with no rotation";
  }
}

TEST_F(GameFactoryUITest, TimerWithoutItsTemplateIsNull) {
  // MakeTimerTemplate is not called here, so the catalogue entry is still unset. The capture has
  // to exist before the factory call to see its message.
  Engine::LogCapture capture;
  EXPECT_EQ(factory.CreateTimerScreenSpace(parent, KeyType::Of<Gameplay::Buff::Rampage>()), nullptr);
  EXPECT_EQ(capture.Count("AssetReferences has no timerCircleUIPath"), 1);
  EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(GameFactoryUITest, ClearAndExitWindowsExistOnlyForTheLevelsThatHaveOne) {
  // The two maps are filled for different levels. Mountains has an exit window but no clear window
  // and Forest the reverse, so a lookup in the wrong map would show up as a window where none is
  // expected.
  catalogue.clearCanvas[LevelName::Forest] = Engine::GameObject::Create("ForestClearCanvas");
  catalogue.clearCanvas[LevelName::BattleZone] = Engine::GameObject::Create("BattleZoneClearCanvas");
  catalogue.exitCanvas[LevelName::Mountains] = Engine::GameObject::Create("MountainsExitCanvas");
  struct Case {
    bool clear;  // else exit
    LevelName level;
    const char* window;  // null: none
  };
  const Case cases[] = {{true, LevelName::Forest, "ForestClearCanvas(Clone)"},
                        {true, LevelName::BattleZone, "BattleZoneClearCanvas(Clone)"},
                        {true, LevelName::Mountains, nullptr},
                        {false, LevelName::Mountains, "MountainsExitCanvas(Clone)"},
                        {false, LevelName::Forest, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clear ? "clear " : "exit ") + Engine::EnumToString(c.level));
    Engine::Transform* root = Engine::GameObject::Create("Root")->transform();
    const Level& level = MakeLevel(c.level);
    Engine::GameObject* window = c.clear ? factory.CreateLevelClearCanvas(level, nullptr, root)
                                         : factory.CreateLevelExitCanvas(level, nullptr, root);
    if (!c.window) {
      EXPECT_EQ(window, nullptr);
      // A null result alone would not show that nothing was created, so the root is checked as
      // well.
      EXPECT_EQ(root->childCount(), 0);
      continue;
    }
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->name(), c.window);
    EXPECT_EQ(window->transform()->parent(), root);
  }
}

TEST_F(GameFactoryUITest, TheClearWindowsUpgradeButtonFadesTheLevelsFadeScreen) {
  Engine::GameObject* window = Engine::GameObject::Create("ForestClearCanvas");
  Engine::GameObject* upgrade = Engine::GameObject::Create("ForestUpButton");
  // The button is made part of the template before the window is copied, so the copy brings its
  // own button along.
  upgrade->transform()->SetParent(window->transform());
  upgrade->AddComponent<Gameplay::Shop::UpgradeClearedLevelButtonUI>();
  catalogue.clearCanvas[LevelName::Forest] = window;
  auto* fade = Engine::GameObject::Create("LevelFadeScreen")->AddComponent<GameUI::FadeScreen>();
  Engine::Transform* root = Engine::GameObject::Create("Root")->transform();
  Engine::GameObject* copy = factory.CreateLevelClearCanvas(MakeLevel(LevelName::Forest), fade, root);
  ASSERT_NE(copy, nullptr);
  auto* button = copy->GetComponentInChildren<Gameplay::Shop::UpgradeClearedLevelButtonUI>(true);
  ASSERT_NE(button, nullptr);
  // Setting the fade screen on the template's button would leave the copy without one, so the
  // button found must differ from the template's before its reference is checked.
  EXPECT_NE(button, upgrade->GetComponent<Gameplay::Shop::UpgradeClearedLevelButtonUI>()) << "the copy's own";
  EXPECT_EQ(button->fadeCanvas.Get(), fade);
}

TEST_F(GameFactoryUITest, UpgradeButtonBelongsToBattleZoneOrForest) {
  catalogue.forestUpgradeButton = Engine::GameObject::Create("ForestUpgrade");
  catalogue.battleZoneUpgradeButton = Engine::GameObject::Create("BattleZoneUpgrade");
  struct Case {
    LevelName level;
    const char* button;
  };
  for (const Case c : {Case{LevelName::BattleZone, "BattleZoneUpgrade(Clone)"},
                       Case{LevelName::Forest, "ForestUpgrade(Clone)"}, Case{LevelName::Mountains, nullptr}}) {
    SCOPED_TRACE(Engine::EnumToString(c.level));
    Engine::Transform* root = Engine::GameObject::Create("Root")->transform();
    // A new capture for each case starts the count from zero.
    Engine::LogCapture capture;
    Engine::GameObject* button = factory.CreateLevelUpgradeCanvas(MakeLevel(c.level), nullptr, root);
    if (!c.button) {
      EXPECT_EQ(button, nullptr);
      // Mountains is the one case without a button, which is why the expected message can name it
      // outright.
      EXPECT_EQ(capture.Count("No level upgrade button for Mountains"), 1);
      continue;
    }
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name(), c.button);
    EXPECT_EQ(button->transform()->parent(), root);
  }
}

TEST_F(GameFactoryUITest, TimerCanvasAndDeathWindowAreCopiedUnderTheParent) {
  catalogue.uiTimers = Engine::GameObject::Create("ScreenSpaceTimers");
  catalogue.deathCanvasPath = Engine::GameObject::Create("DeathCanvas");
  Engine::GameObject* timers = factory.CreateTimerCanvas(parent);
  Engine::GameObject* death = factory.CreateDeathCanvas(nullptr, parent);
  ASSERT_NE(timers, nullptr);
  ASSERT_NE(death, nullptr);
  // The list follows the order of the two calls above: the timer canvas was made first, so it
  // comes first under the parent.
  EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"ScreenSpaceTimers(Clone)", "DeathCanvas(Clone)"}));
}

}  // namespace
