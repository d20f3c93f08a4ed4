// The upgrade panel over a building: a price line per priced kind in kind order with its icon,
// the stage markers with the current level's progress, hidden at the last level; the markers'
// own progress rule and their pop animation.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphics.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Gameplay/Shop/BuildingUpgradeUI.h"
#include "game/Gameplay/Shop/PanelStageUpgradeUI.h"
#include "game/Gameplay/Shop/ResourcePanelUpgradeUI.h"
#include "game/Gameplay/Shop/StageOnOffPanelUI.h"
#include "game/Gameplay/Shop/UpgradeItem.h"

namespace {

using Common::ConstantsAndEnums::PickupType;
using namespace Gameplay::Shop;

// Exercises the upgrade panel and its parts on objects built in code. The constructor makes three
// inactive templates: a marker with an off and an on window, a stage row that refers to the
// marker, and a price line. The tests point a live row or panel at these templates, let it make
// its own copies, and inspect the copies. The world is stepped by hand where an animation or the
// removal of old lines needs time to pass.
class UpgradePanelsTest : public ::testing::Test {
protected:
  UpgradePanelsTest() {
    // Templates live outside the running scene: inactive objects copied by the panels.
    auto* markerObject = Engine::GameObject::Create("Marker");
    // Switched off before the component is added, so the template itself never runs as a live
    // marker.
    markerObject->SetActive(false);
    marker = markerObject->AddComponent<StageOnOffPanelUI>();
    auto* off = Engine::GameObject::Create("Off");
    off->transform()->SetParent(markerObject->transform());
    auto* on = Engine::GameObject::Create("On");
    on->transform()->SetParent(markerObject->transform());
    // A marker starts in the off state: its on window is hidden until SetOn shows it.
    on->SetActive(false);
    marker->offWindow = Engine::Ref<Engine::GameObject>(off);
    marker->onWindow = Engine::Ref<Engine::GameObject>(on);

    auto* rowObject = Engine::GameObject::Create("StageRow");
    rowObject->SetActive(false);
    row = rowObject->AddComponent<PanelStageUpgradeUI>();
    // The row template refers to the marker template, so a row copied by the building panel can
    // still fill itself with markers.
    row->onOffPanel = Engine::Ref<StageOnOffPanelUI>(marker);

    auto* lineObject = Engine::GameObject::Create("PriceLine");
    lineObject->SetActive(false);
    line = lineObject->AddComponent<ResourcePanelUpgradeUI>();
    line->iconImage = Engine::Ref<Engine::Image>(lineObject->AddComponent<Engine::Image>());
    line->neededResourceAmount = Engine::Ref<Engine::Text>(lineObject->AddComponent<Engine::Text>());
  }

  // The copy of a marker on a live object, switched on.
  PanelStageUpgradeUI* LiveRow() {
    // Unlike the templates, this object stays active, so its markers can animate when the world is
    // stepped.
    auto* holder = Engine::GameObject::Create("Row");
    auto* live = holder->AddComponent<PanelStageUpgradeUI>();
    live->onOffPanel = Engine::Ref<StageOnOffPanelUI>(marker);
    return live;
  }

  // Members are built before the constructor body runs, so the world already exists when the
  // templates are created there.
  Engine::World world;
  StageOnOffPanelUI* marker = nullptr;
  PanelStageUpgradeUI* row = nullptr;
  ResourcePanelUpgradeUI* line = nullptr;
};

TEST_F(UpgradePanelsTest, ProgressTurnsOnTheFirstMarkersAndIgnoresCountsOutsideTheRow) {
  PanelStageUpgradeUI* live = LiveRow();
  live->SetTotalPanels(4);
  ASSERT_EQ(live->Panels().size(), 4u);
  // Four children for four panels: the markers are placed under the row, and the template is not
  // one of them.
  EXPECT_EQ(live->transform()->childCount(), 4);
  auto onCount = [&] {
    int n = 0;
    for (const auto& p : live->Panels()) n += p->isOn ? 1 : 0;
    return n;
  };
  // These run while all markers are still off. A count above the row's 4 is ignored and not cut
  // down to 4, and 0 and -1 turn nothing on either.
  for (int outside : {5, 0, -1}) {
    live->SetProgress(outside);
    EXPECT_EQ(onCount(), 0) << outside;
  }
  // A count, not an index: 2 turns on the markers at 0 and 1.
  live->SetProgress(2);
  EXPECT_TRUE(live->Panels()[0]->isOn);
  EXPECT_TRUE(live->Panels()[1]->isOn);
  EXPECT_EQ(onCount(), 2);
}

TEST_F(UpgradePanelsTest, AMarkerPopsThenHidesItsOffWindowAndRunsItsCallbacksOnce) {
  PanelStageUpgradeUI* live = LiveRow();
  live->SetTotalPanels(1);
  StageOnOffPanelUI* m = live->Panels()[0].Get();
  int animated = 0;
  // Callbacks are used up by one animation: the list is empty afterwards, so a caller that wants
  // the next one must add its callback again.
  m->OnAnimated.push_back([&] { ++animated; });
  m->SetOn();
  EXPECT_TRUE(m->onWindow->activeSelf());
  // Samples the top of the pop, near 1.3 times the normal size. The tolerance is wide because time
  // moves in steps of 0.02 s. The off window is still visible here, behind the growing one.
  world.StepSeconds(0.3f, 0.02f);
  EXPECT_NEAR(m->onWindow->transform()->localScale().x, 1.3f, 0.03f);
  EXPECT_TRUE(m->offWindow->activeSelf());
  // 0.44 s in total. The scale is back at 1, and only now is the off window hidden and the
  // callback run.
  world.StepSeconds(0.14f, 0.02f);
  EXPECT_NEAR(m->onWindow->transform()->localScale().x, 1.0f, 1e-4f);
  EXPECT_FALSE(m->offWindow->activeSelf());
  EXPECT_EQ(animated, 1);
  EXPECT_TRUE(m->OnAnimated.empty());
}

TEST_F(UpgradePanelsTest, TheBuildingPanelListsTheNextPriceAndTheStagesAndHidesAtTheLastLevel) {
  Engine::AssetDatabase db(std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content");
  auto* home = db.Load<UpgradeItem>("Data/Shop/Items/HomeUpgrade");
  ASSERT_NE(home, nullptr);
  // With six stages numbered from 0, level 5 is the last one that still has a price.
  home->currentLevel->value = 5.0f;  // the last purchase: 800 W, 300 R, 40 B, 20 skulls

  auto* holder = Engine::GameObject::Create("HomeUpgradePanel");
  auto* panel = holder->AddComponent<BuildingUpgradeUI>();
  panel->canvas = Engine::Ref<Engine::Canvas>(holder->AddComponent<Engine::Canvas>());
  auto* group = Engine::GameObject::Create("Prices");
  group->transform()->SetParent(holder->transform());
  panel->verticalResourceGroup = Engine::Ref<Engine::Transform>(group->transform());
  panel->buildingUpgradeItem = Engine::Ref<ShopItem>(home);
  // The panel receives the inactive templates and makes its own lines and row from them, so it has
  // to be fully wired before UpdateResourcePanels is called.
  panel->resourceUiPanel = Engine::Ref<ResourcePanelUpgradeUI>(line);
  panel->stageUiPanel = Engine::Ref<PanelStageUpgradeUI>(row);
  // Only two icons are set. A kind without one still gets its line, with an empty sprite name.
  panel->woodIcon = "WoodIcon";
  panel->boneIcon = "BoneIcon";

  panel->UpdateResourcePanels();
  const auto& lines = panel->PricePanels();
  ASSERT_EQ(lines.size(), 4u);
  const PickupType kinds[] = {PickupType::Wood, PickupType::Rock, PickupType::Bone, PickupType::Skull};
  const char* amounts[] = {"800", "300", "40", "20"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i]->ResourceType(), kinds[i]);
    EXPECT_EQ(lines[i]->neededResourceAmount->text, amounts[i]);
  }
  EXPECT_EQ(lines[0]->iconImage->sprite, "WoodIcon");
  EXPECT_EQ(lines[3]->iconImage->sprite, "") << "no icon for skulls";
  PanelStageUpgradeUI* stages = panel->StagePanel();
  ASSERT_NE(stages, nullptr);
  // One marker more than there are levels, and at level 5 six of the seven are on, so the row
  // shows one more than the level reached.
  EXPECT_EQ(stages->Panels().size(), 7u);  // six levels + 1
  int on = 0;
  for (const auto& p : stages->Panels()) on += p->isOn ? 1 : 0;
  EXPECT_EQ(on, 6);
  // The row must stay the last child, so that it follows the price lines in the group.
  EXPECT_EQ(group->transform()->GetChild(group->transform()->childCount() - 1), stages->transform());
  EXPECT_TRUE(panel->canvas->enabled());

  // Bought out: the old lines go, the row stays, the canvas hides.
  home->currentLevel->value = 6.0f;
  panel->UpdateResourcePanels();
  // The old lines are counted after a frame has passed, which gives removed objects time to leave
  // their parent.
  world.StepFrames(1);
  EXPECT_FALSE(panel->canvas->enabled());
  EXPECT_EQ(group->transform()->childCount(), 1);
  // The same row object as before: an update replaces the price lines but keeps the stage row, so
  // pointers to it stay valid.
  EXPECT_EQ(group->transform()->GetChild(0), stages->transform());
}

}  // namespace
