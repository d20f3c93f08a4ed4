/*
 * Drives the on-screen joystick with simulated pointer events and reads back its deflection, ring
 * and knob. A press inside the touch area shows the ring there, moves turn the distance from the
 * press into a deflection of at most length 1, and a release clears it; SetDirectInput is a second
 * source that counts while no thumb holds the ring. The fixture builds the HUD by hand and steps
 * the world once before a test starts. EventSystem and the screen size are static, so they are set
 * up for each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/glm.hpp>

#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphics.h"
#include "engine/UI/RectTransform.h"
#include "game/GameUI/FloatingJoystick.h"
#include "game/Gameplay/Player/IInputService.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"

namespace {
using Engine::EventSystem;
using Engine::GameObject;
using Engine::RectTransform;
using GameUI::FloatingJoystick;

// The HUD as the joystick template lays it out: a full-screen canvas, the touch area over the
// left half of a 1000 x 800 screen, its ring (200 px across, radius 100) and the knob inside.
class FloatingJoystickTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::Camera::SetScreenSize(1000, 800);
    // Pointer state is static and would otherwise reach this test from an earlier one; TearDown
    // clears it again for whatever runs next.
    EventSystem::Reset();
    GameObject* hud = GameObject::Create("JoystickHUD");
    hud->AddComponent<Engine::Canvas>();
    hud->AddComponent<Engine::GraphicRaycaster>();
    Stretch(hud->AddComponent<RectTransform>(), {0.0f, 0.0f}, {1.0f, 1.0f});

    area = GameObject::Create("Joystick");
    area->transform()->SetParent(hud->transform());
    Stretch(area->AddComponent<RectTransform>(), {0.0f, 0.0f}, {0.5f, 1.0f});
    // Alpha 0 keeps the area invisible, yet presses on it are still taken, as the tests below rely
    // on.
    area->AddComponent<Engine::Image>()->color = glm::vec4(0.0f);

    GameObject* ring = GameObject::Create("Background");
    ring->transform()->SetParent(area->transform());
    auto* ringRect = ring->AddComponent<RectTransform>();
    // With both anchors on one point the rect does not stretch, so sizeDelta is the size itself:
    // 200 px across. The radius of 100 makes pixel offsets easy to read as deflection, 50 px being
    // 0.5.
    ringRect->anchorMin = ringRect->anchorMax = glm::vec2(0.0f);
    ringRect->sizeDelta = {200.0f, 200.0f};
    ring->AddComponent<Engine::Image>();

    GameObject* knob = GameObject::Create("Handle");
    knob->transform()->SetParent(ring->transform());
    auto* knobRect = knob->AddComponent<RectTransform>();
    knobRect->sizeDelta = {80.0f, 80.0f};
    knob->AddComponent<Engine::Image>();

    joystick = area->AddComponent<FloatingJoystick>();
    joystick->background = ringRect;
    joystick->handle = knobRect;
    // The ring and knob must be assigned before this step, and the tests expect the ring to be
    // hidden after it.
    world.Step(0.02f);  // Start
  }
  void TearDown() override { EventSystem::Reset(); }

  // A zero sizeDelta makes the rect match its anchor box exactly: anchors from 0 to 0.5 on a 1000
  // px wide parent cover x from 0 to 500.
  static void Stretch(RectTransform* rect, glm::vec2 min, glm::vec2 max) {
    rect->anchorMin = min;
    rect->anchorMax = max;
    rect->sizeDelta = glm::vec2(0.0f);
  }
  [[nodiscard]] bool RingShown() const { return joystick->background->gameObject()->activeSelf(); }
  [[nodiscard]] glm::vec2 RingCentre() const { return joystick->background->ScreenRect().center(); }
  [[nodiscard]] glm::vec2 KnobCentre() const { return joystick->handle->ScreenRect().center(); }
  [[nodiscard]] glm::vec2 Input() const { return {joystick->Horizontal(), joystick->Vertical()}; }

  Engine::World world;
  GameObject* area = nullptr;
  FloatingJoystick* joystick = nullptr;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(FloatingJoystickTest, RingIsHiddenUntilTouchedThenAppearsUnderTheThumb) {
  EXPECT_FALSE(RingShown());
  EventSystem::PointerDown({300.0f, 400.0f});
  EXPECT_TRUE(RingShown());
  ExpectNear(RingCentre(), {300.0f, 400.0f});
  ExpectNear(KnobCentre(), {300.0f, 400.0f});
  // The ring is centred on the press itself, so touching alone gives no deflection wherever the
  // thumb lands.
  ExpectNear(Input(), {0.0f, 0.0f});

  // A later touch elsewhere brings the ring there.
  EventSystem::PointerUp({300.0f, 400.0f});
  EventSystem::PointerDown({120.0f, 90.0f});
  ExpectNear(RingCentre(), {120.0f, 90.0f});
}

TEST_F(FloatingJoystickTest, DragGivesTheOffsetOverTheRingRadiusAndTheKnobFollows) {
  struct Case {
    glm::vec2 drag;      // from the press point
    glm::vec2 expected;  // Horizontal, Vertical
  };
  // Each expected value is the drag divided by the radius of 100, per axis. The last drag, (60,
  // 80), is exactly 100 long and so reaches the rim without being clamped.
  const Case cases[] = {
      {{50.0f, 0.0f}, {0.5f, 0.0f}},
      {{0.0f, -100.0f}, {0.0f, -1.0f}},
      {{-30.0f, 40.0f}, {-0.3f, 0.4f}},
      {{60.0f, 80.0f}, {0.6f, 0.8f}},
  };
  const glm::vec2 press{300.0f, 400.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
    EventSystem::PointerDown(press);
    // The halfway move shows that the offset is measured from the press and not summed over moves:
    // 25 px and then 50 px must give 0.5, not 0.75.
    EventSystem::PointerMove(press + c.drag * 0.5f);
    EventSystem::PointerMove(press + c.drag);
    ExpectNear(Input(), c.expected);
    ExpectNear(KnobCentre(), press + c.drag, 1e-3f);
    ExpectNear(RingCentre(), press);  // the ring stays where the thumb went down
    // The release ends the drag so that the next case starts with a press of its own.
    EventSystem::PointerUp(press + c.drag);
  }
}

TEST_F(FloatingJoystickTest, DeflectionIsClampedToTheRing) {
  EventSystem::PointerDown({300.0f, 400.0f});
  EventSystem::PointerMove({600.0f, 800.0f});  // 500 px away along (0.6, 0.8): five radii
  ExpectNear(Input(), {0.6f, 0.8f});
  EXPECT_NEAR(glm::length(Input()), 1.0f, 1e-5f);
  ExpectNear(KnobCentre(), {360.0f, 480.0f}, 1e-3f);  // on the rim, not under the thumb

  // Dragging off the touch area still steers: the drag belongs to the press.
  EventSystem::PointerMove({900.0f, 400.0f});
  // The pointer is 600 px right of the press, which clamps to 1, and x = 900 lies well beyond the
  // area's edge at 500.
  ExpectNear(Input(), {1.0f, 0.0f});
}

TEST_F(FloatingJoystickTest, ReleaseZeroesTheDeflectionCentresTheKnobAndHidesTheRing) {
  EventSystem::PointerDown({300.0f, 400.0f});
  EventSystem::PointerMove({370.0f, 400.0f});
  ASSERT_NEAR(joystick->Horizontal(), 0.7f, 1e-5f);
  EventSystem::PointerUp({370.0f, 400.0f});
  ExpectNear(Input(), {0.0f, 0.0f});
  // Checked through anchoredPosition, which is relative to the ring: the hidden ring's own place
  // on screen does not matter here.
  ExpectNear(joystick->handle->anchoredPosition, {0.0f, 0.0f});
  EXPECT_FALSE(RingShown());
  // Moving the pointer after the release changes nothing.
  EventSystem::PointerMove({400.0f, 400.0f});
  ExpectNear(Input(), {0.0f, 0.0f});
}

TEST_F(FloatingJoystickTest, KeysOrAStickSteerUntilAThumbTakesTheRing) {
  joystick->SetDirectInput({0.0f, 1.0f});
  ExpectNear(Input(), {0.0f, 1.0f});
  joystick->SetDirectInput({3.0f, 4.0f});  // a diagonal of two keys and more: clamped to length 1
  // (3, 4) has length 5, and dividing by it keeps the direction: (0.6, 0.8).
  ExpectNear(Input(), {0.6f, 0.8f});
  EXPECT_FALSE(RingShown());

  EventSystem::PointerDown({300.0f, 400.0f});
  EventSystem::PointerMove({250.0f, 400.0f});
  ExpectNear(Input(), {-0.5f, 0.0f});  // the thumb wins while it holds
  EventSystem::PointerUp({250.0f, 400.0f});
  ExpectNear(Input(), {0.6f, 0.8f});  // the keys still held steer again

  // Switching off and on also forgets the direct input: the (0.6, 0.8) from before does not come
  // back until SetDirectInput is called again.
  joystick->DisableInput();
  joystick->EnableInput();
  ExpectNear(Input(), {0.0f, 0.0f});
}

TEST_F(FloatingJoystickTest, TouchesOutsideTheAreaAreNotTaken) {
  // x = 700 is right of the touch area, which ends at 500, so this press and the move after it
  // leave the joystick alone.
  EventSystem::PointerDown({700.0f, 400.0f});
  EventSystem::PointerMove({750.0f, 400.0f});
  EXPECT_FALSE(RingShown());
  ExpectNear(Input(), {0.0f, 0.0f});
}

TEST_F(FloatingJoystickTest, DisableDropsTheDeflectionAndIgnoresTouchesUntilEnabled) {
  EventSystem::PointerDown({300.0f, 400.0f});
  EventSystem::PointerMove({300.0f, 480.0f});
  ASSERT_NEAR(joystick->Vertical(), 0.8f, 1e-5f);

  joystick->DisableInput();
  ExpectNear(Input(), {0.0f, 0.0f});
  ExpectNear(joystick->handle->anchoredPosition, {0.0f, 0.0f});
  EXPECT_FALSE(RingShown());
  // DisableInput switches off the whole touch area, not just the ring, which is the difference
  // from HideBackground.
  EXPECT_FALSE(area->activeSelf());
  EventSystem::PointerMove({300.0f, 300.0f});  // the finger still on the glass
  EventSystem::PointerUp({300.0f, 300.0f});
  // Besides the old finger's events, a completely new press and drag must also be ignored while
  // the input is off.
  EventSystem::PointerDown({200.0f, 200.0f});
  EventSystem::PointerMove({250.0f, 200.0f});
  ExpectNear(Input(), {0.0f, 0.0f});
  EventSystem::PointerUp({250.0f, 200.0f});

  joystick->EnableInput();
  EXPECT_TRUE(area->activeSelf());
  EXPECT_FALSE(RingShown()) << "the ring waits for a touch";
  EventSystem::PointerDown({200.0f, 200.0f});
  EventSystem::PointerMove({200.0f, 150.0f});
  EXPECT_TRUE(RingShown());
  // 50 px down from the press is -0.5, so y grows upwards in both pointer and deflection.
  ExpectNear(Input(), {0.0f, -0.5f});
}

TEST_F(FloatingJoystickTest, HideBackgroundKeepsTheControlButHidesTheRing) {
  EventSystem::PointerDown({300.0f, 400.0f});
  ASSERT_TRUE(RingShown());
  // Called in the middle of a press: the ring goes but the touch area stays active.
  joystick->HideBackground();
  EXPECT_FALSE(RingShown());
  EXPECT_TRUE(area->activeSelf());
}

TEST_F(FloatingJoystickTest, DeadZoneAndAxisOptionsShapeTheDeflection) {
  struct Case {
    float deadZone;
    GameUI::AxisOptions axes;
    glm::vec2 drag;
    glm::vec2 expected;
  };
  // A deflection of 0.15 falls inside the dead zone of 0.2 and gives 0, while 0.3 passes through
  // unchanged; it is not rescaled to start from the zone's edge. In the last row the whole drag is
  // about 0.95 long, beyond the zone of 0.5, but the single axis is picked first and its 0.3 lies
  // inside, so the result is 0.
  const Case cases[] = {
      {0.2f, GameUI::AxisOptions::Both, {15.0f, 0.0f}, {0.0f, 0.0f}},
      {0.2f, GameUI::AxisOptions::Both, {30.0f, 0.0f}, {0.3f, 0.0f}},
      {0.0f, GameUI::AxisOptions::Horizontal, {30.0f, 40.0f}, {0.3f, 0.0f}},
      {0.0f, GameUI::AxisOptions::Vertical, {30.0f, 40.0f}, {0.0f, 0.4f}},
      {0.5f, GameUI::AxisOptions::Horizontal, {30.0f, 90.0f}, {0.0f, 0.0f}},
  };
  const glm::vec2 press{300.0f, 400.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dead zone " << c.deadZone << ", drag " << c.drag.x << ", " << c.drag.y);
    // One joystick serves all rows, so both settings are written before each press.
    joystick->deadZone = c.deadZone;
    joystick->axisOptions = c.axes;
    EventSystem::PointerDown(press);
    EventSystem::PointerMove(press + c.drag);
    ExpectNear(Input(), c.expected);
    EventSystem::PointerUp(press + c.drag);
  }
}

TEST_F(FloatingJoystickTest, ServesAsTheInputServiceFromTheContainer) {
  Infrastructure::Services::ServiceContainer container;
  Infrastructure::Services::ServiceRegistrator registrator(container);
  // The container does not own a scene component: the shared pointer is a non-owning alias.
  registrator.RegisterSingle<Gameplay::Player::IInputService>(
      std::shared_ptr<FloatingJoystick>(std::shared_ptr<void>(), joystick));
  auto* input = container.GetService<Gameplay::Player::IInputService>();
  // The cast gives the address of the interface part within the joystick, which is what the
  // container hands out.
  ASSERT_EQ(input, static_cast<Gameplay::Player::IInputService*>(joystick));

  EventSystem::PointerDown({300.0f, 400.0f});
  EventSystem::PointerMove({280.0f, 390.0f});
  EXPECT_NEAR(input->Horizontal(), -0.2f, 1e-5f);
  EXPECT_NEAR(input->Vertical(), -0.1f, 1e-5f);
  input->DisableInput();
  // Disabling through the interface reaches the same component: the deflection is cleared and its
  // touch area goes inactive.
  EXPECT_EQ(input->Horizontal(), 0.0f);
  EXPECT_FALSE(area->activeSelf());
}

}  // namespace
