// The renderer and the UI under a virtual display: what is drawn lands where the camera and the
// rect transforms say, in its colours, and a button shows its pressed state under the mouse.
#include <gtest/gtest.h>

#include <memory>

#include <glm/glm.hpp>

#include "apps/chopsaurus/Client.h"
#include "engine/Camera/Camera.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/Font.h"
#include "engine/Platform/SceneRenderer.h"
#include "engine/Platform/Screenshot.h"
#include "engine/Platform/UiRenderer.h"
#include "engine/Platform/Window.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphics.h"
#include "engine/UI/RectTransform.h"
#include "tests/client/VirtualDisplay.h"

namespace {
using Engine::GameObject;

// Vsync is off so that drawing a frame does not wait for a display refresh.
Engine::WindowOptions SmallWindow() {
  Engine::WindowOptions options;
  options.width = 640;
  options.height = 360;
  options.vsync = false;
  return options;
}

// Channels within `tolerance` of each other.
::testing::AssertionResult Near(glm::ivec3 actual, glm::ivec3 expected, int tolerance) {
  // The largest channel difference decides, not the sum: with a tolerance of 2, (10, 10, 10) is
  // near (12, 8, 10) but not near (13, 10, 10).
  const glm::ivec3 d = glm::abs(actual - expected);
  if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Turns the 0 to 1 sky colour into the 0 to 255 channels of a captured frame, rounded to the
// nearest step.
glm::ivec3 Sky(const Engine::RenderSettings& s) {
  return glm::ivec3(glm::round(s.sky * 255.0f));
}

class RenderTest : public ::testing::Test {
protected:
  void SetUp() override {
    // When there is no display this returns from SetUp with `world` still null; the test bodies do
    // not run after a skip.
    REQUIRE_VIRTUAL_DISPLAY(display);
    world = std::make_unique<Engine::World>();
    // GameObject::Create is not told which world to use, so this one has to be current before a
    // test creates objects.
    world->MakeCurrent();
    // The event system is reached through static calls, so it is reset here to keep one test's
    // input out of the next.
    Engine::EventSystem::Reset();
  }

  // Declared first and so destroyed last: the X server is still there while the world and the
  // materials go.
  ClientTests::VirtualDisplay display;
  std::unique_ptr<Engine::World> world;
  // Owns the materials, which the renderers refer to by plain pointer. Holding them through
  // unique_ptr keeps their addresses the same when the vector grows.
  std::vector<std::unique_ptr<Engine::Material>> materials;

  GameObject* Primitive(Engine::PrimitiveType type, glm::vec3 position, glm::vec4 color) {
    auto& material = materials.emplace_back(std::make_unique<Engine::Material>());
    material->SetColor(color);
    GameObject* go = GameObject::Create("Primitive");
    go->transform()->SetPosition(position);
    auto* renderer = go->AddComponent<Engine::MeshRenderer>();
    renderer->primitive = type;
    renderer->sharedMaterials.push_back(material.get());
    return go;
  }
};

TEST_F(RenderTest, PrimitivesLandAtTheirProjectedPointsInTheirColours) {
  std::string error;
  auto window = Engine::Window::Open(SmallWindow(), error);
  ASSERT_TRUE(window) << error;
  const glm::ivec2 size = window->DrawableSize();
  // The camera gets the size of the drawable, the same one ReadFrame uses, so a projected point
  // can be used directly as a pixel of the image.
  Engine::Camera::SetScreenSize(size.x, size.y);

  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0.0f, 6.0f, -10.0f});
  cameraObject->transform()->LookAt(glm::vec3(0.0f));
  auto* camera = cameraObject->AddComponent<Engine::Camera>();
  camera->fieldOfView = 40.0f;

  struct Case {
    Engine::PrimitiveType type;
    glm::vec3 position;
    glm::vec4 color;
    glm::ivec3 dominant;  // which channels must be strong
  };
  // The four stand 3 units from the origin on different sides, so that each centre can be sampled
  // by itself.
  const Case cases[] = {
      {Engine::PrimitiveType::Cube, {-3.0f, 0.5f, 0.0f}, {1, 0, 0, 1}, {1, 0, 0}},
      {Engine::PrimitiveType::Sphere, {3.0f, 0.5f, 0.0f}, {0, 1, 0, 1}, {0, 1, 0}},
      {Engine::PrimitiveType::Cylinder, {0.0f, 0.5f, 3.0f}, {0, 0, 1, 1}, {0, 0, 1}},
      {Engine::PrimitiveType::Capsule, {0.0f, 0.5f, -3.0f}, {1, 1, 0, 1}, {1, 1, 0}},
  };
  for (const Case& c : cases) Primitive(c.type, c.position, c.color);
  world->Step(1.0f / 60.0f);

  Engine::SceneRenderer renderer;
  // Without the sea the background is the plain sky colour that the last checks compare with.
  renderer.settings.drawSea = false;
  renderer.BuildDrawLists(1.0f / 60.0f);
  renderer.Draw(size);
  const Engine::FrameImage image = Engine::ReadFrame(size);
  EXPECT_EQ(renderer.stats().instances, 4);
  EXPECT_LE(renderer.stats().drawCalls, 8) << "one colour and one shadow call per primitive kind at most";

  for (const Case& c : cases) {
    // The projected centre falls inside the primitive's outline, so the pixel there shows its
    // surface. The conversion to ivec2 drops the depth and the fraction.
    const glm::vec3 screen = camera->WorldToScreenPoint(c.position);
    const glm::ivec3 pixel = image.At(glm::ivec2(screen));
    SCOPED_TRACE(testing::Message() << "primitive " << static_cast<int>(c.type) << " at screen (" << screen.x << ", "
                                    << screen.y << ")");
    // The wide gap between the limits leaves room for shading. For the yellow capsule, {1, 1, 0},
    // red and green must be above 90 and blue below 40.
    for (int ch = 0; ch < 3; ++ch) {
      if (c.dominant[ch])
        EXPECT_GT(pixel[ch], 90) << "channel " << ch;
      else
        EXPECT_LT(pixel[ch], 40) << "channel " << ch;
    }
  }
  // Nothing stands at the top corners and the middle of the top edge: the sky shows.
  for (glm::ivec2 p :
       {glm::ivec2(2, size.y - 3), glm::ivec2(size.x - 3, size.y - 3), glm::ivec2(size.x / 2, size.y - 3)})
    EXPECT_TRUE(Near(image.At(p), Sky(renderer.settings), 2)) << "at " << p.x << ", " << p.y;
}

TEST_F(RenderTest, AButtonShowsItsPressedStateUnderTheMouseAndClicksOnRelease) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponent<Engine::GraphicRaycaster>();
  GameObject* buttonObject = GameObject::Create("Button");
  buttonObject->transform()->SetParent(canvas->transform());
  auto* rect = buttonObject->AddComponent<Engine::RectTransform>();
  // With anchors and pivot at 0, 0 the rect does not depend on the canvas size: it covers x 100 to
  // 300 and y 80 to 180, which puts its centre at (200, 130).
  rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
  rect->pivot = {0.0f, 0.0f};
  rect->anchoredPosition = {100.0f, 80.0f};
  rect->sizeDelta = {200.0f, 100.0f};
  buttonObject->AddComponent<Engine::Image>()->color = {0.9f, 0.6f, 0.2f, 1.0f};
  auto* button = buttonObject->AddComponent<Engine::Button>();
  int clicks = 0;
  auto subscription = button->clicked.Subscribe([&clicks] { ++clicks; });

  Client::ClientArgs args;
  args.width = 640;
  args.height = 360;
  args.noVsync = true;
  Client::ClientLoop loop(args);
  std::string error;
  ASSERT_TRUE(loop.OpenWindow(error)) << error;
  // The steps below push mouse events into the loop's window, so a fall back to headless has to
  // end the test here.
  ASSERT_FALSE(loop.headless());
  const glm::vec2 centre(200.0f, 130.0f);
  const glm::ivec2 inside(200, 130);
  // At 95 % about its centre the 200 by 100 button is 190 by 95 and starts at x = 105, so column
  // 104 belongs to the idle button only.
  const glm::ivec2 rim(104, 84);  // inside the rect, outside the pressed (95 %) button

  // A capture has to be requested before the frame it is meant for; lastFrame() is read after it.
  loop.CaptureNextFrame();
  ASSERT_TRUE(loop.Frame(*world));
  // Kept as an image of its own, since the later captures are compared with it.
  const Engine::FrameImage idle = loop.lastFrame();
  // The button's colour in channel steps: 0.9 * 255 = 229.5, 0.6 * 255 = 153 and 0.2 * 255 = 51.
  EXPECT_TRUE(Near(idle.At(inside), {230, 153, 51}, 3));

  // The event is pushed first and takes effect in the Frame call that follows.
  loop.window()->PushMouse(Engine::PointerPhase::Down, centre);
  loop.CaptureNextFrame();
  ASSERT_TRUE(loop.Frame(*world));
  EXPECT_EQ(loop.pressedObjectId(), buttonObject->GetInstanceID());
  const Engine::FrameImage pressed = loop.lastFrame();
  EXPECT_LT(pressed.At(inside).x, idle.At(inside).x - 20) << "a pressed button is darker";
  EXPECT_FALSE(Near(pressed.At(rim), idle.At(rim), 10)) << "and a little smaller";
  EXPECT_EQ(clicks, 0);

  loop.window()->PushMouse(Engine::PointerPhase::Up, centre);
  loop.CaptureNextFrame();
  ASSERT_TRUE(loop.Frame(*world));
  // An id of 0 means that no object is pressed.
  EXPECT_EQ(loop.pressedObjectId(), 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Near(loop.lastFrame().At(inside), idle.At(inside), 3));
}

TEST_F(RenderTest, AMissingFontSkipsTextWithoutFailing) {
  std::string error;
  // The window comes first because the UI renderer needs its OpenGL context.
  auto window = Engine::Window::Open(SmallWindow(), error);
  ASSERT_TRUE(window) << error;
  Engine::Font font;
  EXPECT_FALSE(font.Load("/nonexistent/DejaVuSans-Bold.ttf", error));
  EXPECT_NE(error.find("/nonexistent/DejaVuSans-Bold.ttf"), std::string::npos) << error;
  // This file exists but is no font, so it must fail with a different message from the missing
  // one.
  EXPECT_FALSE(font.Load(CHOPSAURUS_SOURCE_DIR "/README.md", error));
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;

  // The variable is set only while the renderer is constructed, which is when the font is chosen,
  // and removed at once so that later tests do not see it.
  setenv("CHOPSAURUS_FONT", CHOPSAURUS_SOURCE_DIR "/README.md", 1);
  Engine::UiRenderer ui;
  unsetenv("CHOPSAURUS_FONT");
  EXPECT_FALSE(ui.hasFont());
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponent<Engine::Text>()->text = "42";
  ui.BuildDrawList(window->DrawableSize(), {});
  EXPECT_EQ(ui.Draw(window->DrawableSize()), 0) << "nothing but text to draw, and no font";
}

}  // namespace
