/*
 * Checks screen rectangles, pointer events and layout on a fixed 1000 x 500 screen. The fixture
 * builds a canvas that fills it, and Widget hangs simple images below that canvas or another
 * parent. Tests then read ScreenRect or send pointer positions through the static EventSystem and
 * watch what the components receive. Default widgets sit at the screen centre (500, 250), which is
 * why most clicks go there.
 */
#include <gtest/gtest.h>

#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphics.h"
#include "engine/UI/RectTransform.h"

namespace {
using namespace Engine;

class UITest : public ::testing::Test {
protected:
  UITest() {
    Camera::SetScreenSize(1000, 500);
    // EventSystem is used through static calls, so pointer state from one test could otherwise
    // reach the next.
    EventSystem::Reset();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    auto* full = canvas->AddComponent<RectTransform>();
    // Anchors at opposite corners with no size difference make the canvas exactly as large as the
    // screen.
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    full->sizeDelta = {0, 0};
  }
  // Anchors and pivot are left at their defaults, so `position` is the offset of the widget's
  // centre from its parent's centre.
  GameObject* Widget(const char* name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    go->AddComponent<Image>();
    return go;
  }
  // As a member it is built before the constructor body runs, so the World exists when the canvas
  // is created.
  World world;
  GameObject* canvas;
};

TEST_F(UITest, RectsFollowAnchorsPivotAndParents) {
  auto* panel = Widget("Panel", canvas, {100, 50}, {200, 100});
  auto* rect = panel->GetComponent<RectTransform>();
  Rect r = rect->ScreenRect();  // anchored at the screen centre (500, 250)
  // The centre lies at (600, 300); taking off half of 200 x 100 gives (500, 250).
  EXPECT_EQ(r.min, glm::vec2(500, 250));
  EXPECT_EQ(r.size, glm::vec2(200, 100));
  auto* corner = Widget("Corner", panel, {0, 0}, {10, 10});
  auto* c = corner->GetComponent<RectTransform>();
  c->anchorMin = c->anchorMax = {1, 1};
  c->pivot = {1, 1};
  // Anchor and pivot are both the upper right corner, so it meets the panel's: (500 + 200, 250 +
  // 100).
  EXPECT_EQ(c->ScreenRect().max(), glm::vec2(700, 350));
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 0};  // stretched along the bottom
  rect->anchoredPosition = {0, 0};
  // On a stretched axis the size is added to the span of the anchors: 1000 - 20 = 980, leaving 10
  // on each side. The y axis is not stretched, so 40 is the height, centred on the bottom edge
  // from -20 to 20.
  rect->sizeDelta = {-20, 40};
  r = rect->ScreenRect();
  EXPECT_EQ(r.size, glm::vec2(980, 40));
  EXPECT_EQ(r.min, glm::vec2(10, -20));
}

TEST_F(UITest, ClicksReachTheTopmostButtonUnlessAGroupBlocksOrDisablesIt) {
  auto* back = Widget("Back", canvas, {0, 0}, {400, 400});
  auto* front = Widget("Front", canvas, {0, 0}, {100, 100});
  auto* backButton = back->AddComponent<Button>();
  auto* frontButton = front->AddComponent<Button>();
  int backClicks = 0, frontClicks = 0;
  auto s1 = backButton->clicked.Subscribe([&] { ++backClicks; });
  auto s2 = frontButton->clicked.Subscribe([&] { ++frontClicks; });
  EventSystem::Click({500, 250});  // both under the point: the later-drawn one wins
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  // The back widget covers x from 300 to 700, the front one only 450 to 550.
  EventSystem::Click({350, 250});  // only the back one
  EXPECT_EQ(backClicks, 1);
  // A group that lets raycasts through exposes what lies under it.
  auto* group = front->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EventSystem::Click({500, 250});
  EXPECT_EQ(backClicks, 2);
  group->blocksRaycasts = true;
  group->interactable = false;  // hit, but the button does not act
  // Neither count moves: a group that is not interactable still blocks the point, so the click
  // does not fall through to the back button.
  EventSystem::Click({500, 250});
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 2);
  // Releasing away from the pressed object is not a click.
  group->interactable = true;
  EventSystem::PointerDown({500, 250});
  EventSystem::PointerUp({900, 450});
  EXPECT_EQ(frontClicks, 1);
}

TEST_F(UITest, AHiddenCanvasAboveTakesNoClicks) {
  auto* below = Widget("Below", canvas, {0, 0}, {100, 100})->AddComponent<Button>();
  // The overlay has no RectTransform of its own, yet its child is still expected around the screen
  // centre.
  auto* overlay = GameObject::Create("Overlay");
  auto* top = overlay->AddComponent<Canvas>();
  top->sortingOrder = 5;
  overlay->AddComponent<GraphicRaycaster>();
  auto* above = Widget("Above", overlay, {0, 0}, {100, 100})->AddComponent<Button>();
  int belowClicks = 0, aboveClicks = 0;
  auto s1 = below->clicked.Subscribe([&] { ++belowClicks; });
  auto s2 = above->clicked.Subscribe([&] { ++aboveClicks; });
  EventSystem::Click({500, 250});
  EXPECT_EQ(aboveClicks, 1);
  // Only the Canvas component is disabled; the object and its button stay active, so the raycast
  // has to look at the canvas itself.
  top->SetEnabled(false);  // hidden: the click goes through to what is shown
  EventSystem::Click({500, 250});
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowClicks, 1);
}

TEST_F(UITest, DragFollowsThePressedObjectWhereverThePointerGoes) {
  // Records what it is sent; adding up the deltas shows whether a move was lost or counted twice.
  struct Knob : Behaviour, IPointerDownHandler, IDragHandler, IPointerUpHandler {
    glm::vec2 total{0.0f};
    int downs = 0, ups = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnDrag(PointerEventData& d) override { total += d.delta; }
    void OnPointerUp(PointerEventData&) override { ++ups; }
  };
  auto* area = Widget("Area", canvas, {0, 0}, {100, 100});
  auto* knob = area->AddComponent<Knob>();
  EventSystem::PointerDown({500, 250});
  EventSystem::PointerMove({600, 260});
  EventSystem::PointerMove({900, 100});  // far outside the area
  EventSystem::PointerUp({900, 100});
  EXPECT_EQ(knob->downs, 1);
  EXPECT_EQ(knob->ups, 1);
  // The moves are (100, 10) and (300, -160), together (400, -150). The release happens at the last
  // position and adds nothing.
  EXPECT_EQ(knob->total, glm::vec2(400, -150));
}

TEST_F(UITest, LayoutGroupPlacesActiveChildrenInARow) {
  auto* row = Widget("Row", canvas, {0, 0}, {300, 50});
  auto* layout = row->AddComponent<LayoutGroup>();
  layout->spacing = 10;
  auto* a = Widget("A", row, {0, 0}, {50, 50});
  auto* hidden = Widget("Hidden", row, {0, 0}, {50, 50});
  hidden->SetActive(false);
  auto* b = Widget("B", row, {0, 0}, {50, 50});
  // One frame lets the layout group place its children before their rectangles are read.
  world.Step(1.0f / 60.0f);
  const Rect rowRect = row->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(a->GetComponent<RectTransform>()->ScreenRect().min.x, rowRect.min.x, 1e-4f);
  // A's width of 50 plus the spacing of 10 puts B at 60. Were the hidden child given a place, B
  // would be at 120.
  EXPECT_NEAR(b->GetComponent<RectTransform>()->ScreenRect().min.x, rowRect.min.x + 60.0f, 1e-4f);
}

}  // namespace
