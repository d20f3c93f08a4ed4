/*
 * Checks how stick deflection, the global input flag and gravity move and turn the player, one
 * physics step at a time. The fixture puts the flag into an asset database and the stick into a
 * service container, then activates a player wired to a mover and a rotator. A test sets the
 * deflection, steps the world and compares the position, yaw, callbacks or animator parameters.
 * The services have to be registered before the player is activated, because that is when it looks
 * for its input service. Two tests replace the container first, one with the on-screen joystick in
 * it and one left empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Camera/Camera.h"
#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphics.h"
#include "engine/UI/RectTransform.h"
#include "game/Common/DataStructures/NumberVariables/BoolVariable.h"
#include "game/Common/GameEvents/GlobalBools.h"
#include "game/GameUI/FloatingJoystick.h"
#include "game/Gameplay/Levels/TimeStopper.h"
#include "game/Gameplay/Movement/MoverSimple.h"
#include "game/Gameplay/Movement/RotatorByVelocity.h"
#include "game/Gameplay/Player/IInputService.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/Player/PlayerMove.h"
#include "game/Infrastructure/ICoroutineRunner.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Services/ServiceRegistrator.h"
#include "game/Infrastructure/Services/Timer/TimerService.h"
#include "tests/support/TempContent.h"

namespace {
namespace fs = std::filesystem;
using Common::DataStructures::NumberVariables::NumericReference;
using Gameplay::Player::PlayerMove;

// A thumb that holds the stick at a set deflection.
class HeldStick final : public Gameplay::Player::IInputService {
public:
  float h = 0.0f;
  float v = 0.0f;
  [[nodiscard]] float Horizontal() const override { return h; }
  [[nodiscard]] float Vertical() const override { return v; }
  void EnableInput() override {}
  // Lets the stick go, and EnableInput does not bring the deflection back: a test that expects
  // movement afterwards has to set h or v again.
  void DisableInput() override { h = v = 0.0f; }
};

// Lends a behaviour's coroutines to TimerService, which takes its runner by reference through the
// interface.
class Runner final : public Engine::Behaviour, public Infrastructure::ICoroutineRunner {
public:
  Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override {
    // The Behaviour:: qualifier picks the base class's method. Without it the override would call
    // itself without end.
    return Behaviour::StartCoroutine(std::move(routine));
  }
  void StopCoroutine(Engine::RoutineHandle handle) override { Behaviour::StopCoroutine(handle); }
};

constexpr float RunningForce = 0.1f;  // metres per physics step: 5 m/s
constexpr float GravityForce = 0.05f;

// A player (2 m capsule) on a 40 m floor whose top is y = 0, moved by PlayerMove, with the global
// input flag from content and the stick registered as the input service.
class PlayerMoveTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The flag list names the two variables by path without the extension. All three files are on
    // disk before the database opens their folder.
    Write("GlobalConfigs/GlobalBools.json",
          R"({ "$type": "GlobalBools", "variables": [ {"$ref": "Data/PlayerInput"}, {"$ref": "Data/Portals"} ] })");
    // The input flag starts on, so a test can walk the player without calling SetPlayerInput
    // first.
    Write("Data/PlayerInput.json", R"({ "$type": "BoolVariable", "valueOnEnable": true })");
    Write("Data/Portals.json", R"({ "$type": "BoolVariable", "valueOnEnable": true })");
    database = std::make_unique<Engine::AssetDatabase>(content.root());
    database->MakeCurrent();
    // If the flags do not load, this fatal assertion ends SetUp, and GoogleTest then skips the
    // test body but still runs TearDown.
    ASSERT_NE(Common::GameEvents::GlobalBools::Instance(), nullptr);

    // The fixture and the container share this one object, so a deflection set by a test is what
    // the player reads at its next step.
    stick = std::make_shared<HeldStick>();
    auto container = std::make_shared<Infrastructure::Services::ServiceContainer>();
    Infrastructure::Services::ServiceRegistrator(*container).RegisterSingle<Gameplay::Player::IInputService>(stick);
    // A death pauses the buff timers.
    runner = Engine::GameObject::Create("Bootstrapper")->AddComponent<Runner>();
    Infrastructure::Services::ServiceRegistrator(*container)
        .RegisterSingle<Infrastructure::Services::Timer::ITimerService>(
            std::make_shared<Infrastructure::Services::Timer::TimerService>(*runner));
    // The time stopper and the service context are static and outlive a test, so they are reset
    // here as well as in TearDown. The context is reset before a container is put into it, and the
    // tests that swap the container keep to the same order.
    Gameplay::Levels::TimeStopper::Reset();
    Infrastructure::Services::ServiceContext::Reset();
    Infrastructure::Services::ServiceContext::Initialize(container);

    rotator.permanentStartingRotation = 90.0f;  // the model faces +z
  }
  // Clears the static state while the world, the runner and the stick still exist, since the
  // fixture's members are destroyed only after TearDown.
  void TearDown() override {
    Gameplay::Levels::TimeStopper::Reset();
    Infrastructure::Services::ServiceContext::Reset();
    database.reset();
  }

  void Write(const std::string& path, const std::string& text) { content.Write(path, text); }
  void MakeFloor() {
    Engine::GameObject* floor = Engine::GameObject::Create("Floor");
    // Half of the 1 m thickness below zero puts the top face at y = 0.
    floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<Engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
  }
  // Wired while inactive and then activated, as the factory does, so Awake sees the references.
  PlayerMove* MakePlayer(glm::vec3 feet, NumericReference running = NumericReference::Constant(RunningForce)) {
    Engine::GameObject* go = Engine::GameObject::Create("Player");
    go->SetActive(false);
    // The centre of a 2 m capsule is 1 m above its feet. The further 0.08 m starts it just clear
    // of the surface instead of touching it, so it has to settle before a test relies on it being
    // grounded.
    go->transform()->SetPosition(feet + glm::vec3(0.0f, 1.08f, 0.0f));
    controller = go->AddComponent<Engine::CharacterController>();
    move = go->AddComponent<PlayerMove>();
    move->mover = &mover;
    move->rotator = &rotator;
    // Copied by value into the player. A Constant is enough for most tests, while the caching test
    // passes a Memory reference whose value it changes later.
    move->runningForce = running;
    move->gravityForce = NumericReference::Constant(GravityForce);
    move->characterController = controller;
    go->SetActive(true);
    return move;
  }
  // A player settled on the floor at the origin.
  void StandOnFloor() {
    MakeFloor();
    MakePlayer({0.0f, 0.0f, 0.0f});
    // Lets the player come to rest, so that later height changes are not part of the landing. The
    // assertion below ends only this helper: a test that calls it goes on with the failure
    // recorded.
    world.StepFrames(10);
    ASSERT_TRUE(controller->isGrounded());
  }
  void Step() { world.Step(0.02f); }  // one physics step
  [[nodiscard]] glm::vec3 Position() const { return controller->transform()->position(); }
  [[nodiscard]] float Yaw() const { return controller->transform()->eulerAngles().y; }

  // Declared first, so it is there before the other members and destroyed after them. The raw
  // pointers below refer to components of its objects, and the fixture never deletes them.
  Engine::World world;
  Runner* runner = nullptr;
  TestSupport::TempContent content;
  // Reads from the folder held by content. TearDown drops it before that folder goes, and the
  // order of declaration would do the same.
  std::unique_ptr<Engine::AssetDatabase> database;
  std::shared_ptr<HeldStick> stick;
  Gameplay::Movement::MoverSimple mover;
  Gameplay::Movement::RotatorByVelocity rotator;
  Engine::CharacterController* controller = nullptr;
  PlayerMove* move = nullptr;
};

// The result is the stick's vector times its own length, so the speed grows with the square of the
// deflection while the direction stays. (-0.3, 0.4) has length 0.5 and gives (-0.15, 0.2), and
// (0.6, 0.8) has length 1 and stays as it is. The vertical axis maps to z. A stick at rest has to
// give zero, although it has no direction to normalise.
TEST_F(PlayerMoveTest, ReadJoystickScalesTheDirectionByTheDeflection) {
  struct Case {
    float h, v;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {1.0f, 0.0f, {1.0f, 0.0f, 0.0f}}, {0.5f, 0.0f, {0.25f, 0.0f, 0.0f}},   {0.0f, -1.0f, {0.0f, 0.0f, -1.0f}},
      {0.6f, 0.8f, {0.6f, 0.0f, 0.8f}}, {-0.3f, 0.4f, {-0.15f, 0.0f, 0.2f}}, {0.0f, 0.0f, {0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    stick->h = c.h;
    stick->v = c.v;
    const glm::vec3 got = PlayerMove::ReadJoystick(*stick);
    EXPECT_NEAR(got.x, c.expected.x, 1e-6f) << c.h << ", " << c.v;
    EXPECT_EQ(got.y, 0.0f);
    EXPECT_NEAR(got.z, c.expected.z, 1e-6f) << c.h << ", " << c.v;
  }
}

TEST_F(PlayerMoveTest, TheJoystickMovesNoDeadPlayerAndMovesItAgainAfterItsRevival) {
  StandOnFloor();
  // Joins an object whose PlayerMove is already active, so its death has to be noticed even though
  // the component was absent at activation.
  auto* player = move->gameObject()->AddComponent<Gameplay::Player::Player>();
  int moved = 0;
  auto subscription = move->onPlayerMovedByJoystick.Subscribe([&] { ++moved; });
  // Held from before the death to the end of the test, so only the player's state can explain
  // whether it moves.
  stick->h = 1.0f;
  player->Die();
  const glm::vec3 start = Position();
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_NEAR(Position().x, start.x, 1e-4f);
  EXPECT_NEAR(Position().z, start.z, 1e-4f);
  EXPECT_TRUE(controller->isGrounded()) << "still held by the floor";
  EXPECT_EQ(moved, 0) << "automatic movement hears of no steering either";

  // No revive point is set, and the walk goes on from where the player died. Ten steps of 0.1 m
  // make 1 m, with one callback for each step.
  player->Revive();
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_NEAR(Position().x, start.x + 10 * RunningForce, 1e-2f);
  EXPECT_EQ(moved, 10);
}

TEST_F(PlayerMoveTest, MovesTheRunningForcePerPhysicsStepOnTheFloor) {
  struct Case {
    float h, v;
    glm::vec3 perStep;
  };
  // The expected step is the running force times the deflection's direction and squared length.
  // (-0.6, 0.8) has length 1, so it moves at full speed, split between the axes.
  const Case cases[] = {
      {1.0f, 0.0f, {RunningForce, 0.0f, 0.0f}},
      {0.5f, 0.0f, {RunningForce * 0.25f, 0.0f, 0.0f}},  // half deflection, quarter speed
      {0.0f, -1.0f, {0.0f, 0.0f, -RunningForce}},
      {-0.6f, 0.8f, {-0.6f * RunningForce, 0.0f, 0.8f * RunningForce}},
  };
  StandOnFloor();
  // The cases share one player, and each starts where the previous one ended. The walks add up to
  // a few metres, well inside the 20 m from the centre to the floor's edge.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stick " << c.h << ", " << c.v);
    stick->h = c.h;
    stick->v = c.v;
    const glm::vec3 start = Position();
    for (int i = 0; i < 20; ++i) {
      // Each step is measured by itself, so a skipped step made up by a double one would fail here
      // although the total would be right.
      const glm::vec3 before = Position();
      Step();
      const glm::vec3 moved = Position() - before;
      ASSERT_NEAR(moved.x, c.perStep.x, 1e-3f) << "step " << i;
      ASSERT_NEAR(moved.z, c.perStep.z, 1e-3f) << "step " << i;
      ASSERT_NEAR(moved.y, 0.0f, 1e-3f) << "the floor holds the fall, step " << i;
      ASSERT_TRUE(controller->isGrounded());
    }
    const glm::vec3 travelled = Position() - start;
    // This tolerance is tighter than twenty single steps' tolerances together: a steady error of
    // 0.0005 m would pass every step but add up to 0.01 m here.
    EXPECT_NEAR(travelled.x, 20.0f * c.perStep.x, 5e-3f);
    EXPECT_NEAR(travelled.z, 20.0f * c.perStep.z, 5e-3f);
  }
}

TEST_F(PlayerMoveTest, StandsStillWithoutInput) {
  StandOnFloor();
  const glm::vec3 start = Position();
  world.StepFrames(50);
  // The length covers all three axes, so slowly sinking into the floor would fail as well as
  // sliding.
  EXPECT_NEAR(glm::length(Position() - start), 0.0f, 1e-4f);
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_FALSE(move->controlledByJoystick());
}

TEST_F(PlayerMoveTest, WithTheInputFlagOffItIgnoresTheStickButStillFalls) {
  MakePlayer({0.0f, 10.0f, 0.0f});  // in the air, nothing below
  move->SetPlayerInput(false);
  // The switch is written to the shared flag asset and not just kept in this player, so other
  // readers of the flag see it too.
  EXPECT_FALSE(Common::GameEvents::GlobalBools::Instance()->PlayerInput()->Value());
  stick->h = 1.0f;
  int moved = 0;
  auto subscription = move->onPlayerMovedByJoystick.Subscribe([&] { ++moved; });
  const glm::vec3 start = Position();
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_NEAR(Position().x, start.x, 1e-5f);
  EXPECT_NEAR(Position().y, start.y - 10.0f * GravityForce, 1e-4f) << "the fall is a distance per step";
  EXPECT_EQ(moved, 0);

  // The stick is still held, so the first step after the flag comes back already moves the full
  // 0.1 m and fires the callback.
  move->SetPlayerInput(true);
  Step();
  EXPECT_NEAR(Position().x, start.x + RunningForce, 1e-4f);
  EXPECT_EQ(moved, 1);
}

// The two signals count different things: onPlayerMovedByJoystick fires on each deflected step,
// onControlledByJoystick only on the step that goes from released to deflected. Three held steps
// therefore give 3 and 1.
TEST_F(PlayerMoveTest, JoystickCallbacksFireOnDeflectedStepsAndOnceWhenControlStarts) {
  StandOnFloor();
  int moved = 0;
  int controlled = 0;
  auto subscription = move->onPlayerMovedByJoystick.Subscribe([&] { ++moved; });
  move->onControlledByJoystick.AddListener([&] { ++controlled; });

  stick->h = 1.0f;
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(moved, 3);
  EXPECT_EQ(controlled, 1);
  EXPECT_TRUE(move->controlledByJoystick());

  // The release step fires neither signal. It clears the controlled state, and that is what makes
  // the next deflection count as a new start.
  stick->h = 0.0f;
  Step();
  EXPECT_EQ(moved, 3);
  EXPECT_FALSE(move->controlledByJoystick());

  stick->v = 0.5f;
  Step();
  EXPECT_EQ(moved, 4);
  EXPECT_EQ(controlled, 2) << "a new deflection starts control again";
}

TEST_F(PlayerMoveTest, TinyDeflectionsCountAsReleased) {
  struct Case {
    float deflection;
    bool counts;
  };
  // The limit is strict: a deflection of exactly 0.01 is still a release, and 0.011 already
  // steers.
  const Case cases[] = {{0.01f, false}, {0.011f, true}, {0.005f, false}, {0.02f, true}};
  StandOnFloor();
  int moved = 0;
  auto subscription = move->onPlayerMovedByJoystick.Subscribe([&] { ++moved; });
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "deflection " << c.deflection);
    stick->h = 1.0f;
    Step();  // controlled before the small deflection
    ASSERT_TRUE(move->controlledByJoystick());
    stick->h = c.deflection;
    // The full step above has fired the callback as well, so the counter is cleared to leave only
    // the small deflection's own step.
    moved = 0;
    Step();
    EXPECT_EQ(moved, c.counts ? 1 : 0);
    EXPECT_EQ(move->controlledByJoystick(), c.counts);
  }
}

TEST_F(PlayerMoveTest, TheRunningForceIsCachedUntilReloaded) {
  MakeFloor();
  // Done by hand instead of through StandOnFloor, which would give the player a constant that
  // cannot stand for an upgrade.
  MakePlayer({0.0f, 0.0f, 0.0f}, NumericReference::Memory(RunningForce));
  world.StepFrames(10);
  stick->h = 1.0f;
  // The player took its copy of 0.1 before this write, so the next step still covers 0.1 m.
  // Whoever changes the value has to call LoadForceValue, or SetStealth, before it shows in the
  // movement.
  move->runningForce.SetValue(0.2f);  // an upgrade
  float before = Position().x;
  Step();
  EXPECT_NEAR(Position().x - before, RunningForce, 1e-3f);

  move->LoadForceValue();
  EXPECT_FLOAT_EQ(move->cachedForceValue(), 0.2f);
  before = Position().x;
  Step();
  EXPECT_NEAR(Position().x - before, 0.2f, 1e-3f);

  move->runningForce.SetValue(0.05f);
  move->SetStealth(true);  // stealth re-reads it too
  before = Position().x;
  Step();
  EXPECT_NEAR(Position().x - before, 0.05f, 1e-3f);
}

TEST_F(PlayerMoveTest, TurnsAFifthOfTheRemainingAngleTowardsTheMovementEachStep) {
  StandOnFloor();
  ASSERT_NEAR(Yaw(), 0.0f, 1e-3f);
  stick->h = 0.5f;  // any deflection: the turn uses the unit direction
  // Heading +x with the rotator's starting rotation of 90 gives a target yaw of 90. The direction
  // has length 1 and the damping is 5, so the first step turns 90 / 5 = 18 degrees. The second
  // turns a fifth of the remaining 72, which is 14.4, and ends at 32.4.
  Step();
  EXPECT_NEAR(Yaw(), 18.0f, 1e-2f);
  Step();
  EXPECT_NEAR(Yaw(), 18.0f + 0.2f * 72.0f, 1e-2f);
  world.StepFrames(60);
  const glm::vec3 forward = controller->transform()->forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-3f);

  // Letting go keeps the heading.
  stick->h = 0.0f;
  // A released stick gives no direction, and the player must not swing back to some default yaw.
  world.StepFrames(10);
  EXPECT_NEAR(Yaw(), 90.0f, 1e-2f);

  // Pulling back turns towards -z the shorter way (through 180, not past 0).
  stick->v = -1.0f;
  // Heading -z has a yaw of 90, plus the starting 90 makes 180. A fifth of the 90 degrees from
  // here to there brings the yaw to 108.
  Step();
  EXPECT_NEAR(Yaw(), 90.0f + 0.2f * 90.0f, 1e-2f);
}

TEST_F(PlayerMoveTest, TellsTheAnimatorTheRunningSpeedAndStealth) {
  // The graph declares the two parameters that the player writes. The test reads them straight
  // from the animator, so a single state without transitions is enough.
  Engine::AnimatorController graph;
  graph.AddParameter("RunningSpeed", Engine::AnimatorControllerParameterType::Float);
  graph.AddParameter("Stealth", Engine::AnimatorControllerParameterType::Bool);
  graph.AddLayer().AddState("Idle", 1.0f, true);
  StandOnFloor();
  auto* animator = controller->gameObject()->AddComponent<Engine::Animator>();
  animator->runtimeAnimatorController = &graph;
  // Assigned after activation, so the player has to use the field as it is at each step and not a
  // copy taken in Awake.
  move->animator = animator;

  stick->h = 0.5f;
  // RunningSpeed is 0.5 squared, 0.25. Multiplied by the running force it would be 0.025.
  Step();
  EXPECT_NEAR(animator->GetFloat("RunningSpeed"), 0.25f, 1e-5f) << "the deflection's walk, not the distance";
  stick->h = 0.0f;
  // The release step has to write the zero, or the animator would keep the last walking speed.
  Step();
  EXPECT_EQ(animator->GetFloat("RunningSpeed"), 0.0f);
  // Reaches the animator within the call, so no step is needed before reading it.
  move->SetStealth(true);
  EXPECT_TRUE(animator->GetBool("Stealth"));
  move->SetStealth(false);
  EXPECT_FALSE(animator->GetBool("Stealth"));
}

TEST_F(PlayerMoveTest, DraggingTheOnScreenJoystickWalksThePlayer) {
  // The HUD joystick as the input service: a full-screen touch area, a ring of radius 100 px.
  Engine::Camera::SetScreenSize(1000, 800);
  // The pointer state is static. It is reset before the drag and again at the end, so no press
  // carries over between tests.
  Engine::EventSystem::Reset();
  Engine::GameObject* hud = Engine::GameObject::Create("JoystickHUD");
  hud->AddComponent<Engine::Canvas>();
  hud->AddComponent<Engine::GraphicRaycaster>();
  auto* area = hud->AddComponent<Engine::RectTransform>();
  // Anchors in opposite corners and no extra size stretch the area over the whole screen, so the
  // press in the middle lands on it.
  area->anchorMin = glm::vec2(0.0f);
  area->anchorMax = glm::vec2(1.0f);
  area->sizeDelta = glm::vec2(0.0f);
  hud->AddComponent<Engine::Image>();
  Engine::GameObject* ring = Engine::GameObject::Create("Background");
  ring->transform()->SetParent(hud->transform());
  auto* ringRect = ring->AddComponent<Engine::RectTransform>();
  // 200 px across, hence the radius of 100 px against which the drag is measured.
  ringRect->sizeDelta = {200.0f, 200.0f};
  Engine::GameObject* knob = Engine::GameObject::Create("Handle");
  knob->transform()->SetParent(ring->transform());
  auto* joystick = hud->AddComponent<GameUI::FloatingJoystick>();
  joystick->background = ringRect;
  joystick->handle = knob->AddComponent<Engine::RectTransform>();

  auto container = std::make_shared<Infrastructure::Services::ServiceContainer>();
  // The aliasing constructor with an empty owner gives a shared_ptr that points at the joystick
  // but does not own it. The component belongs to its game object, and dropping the container must
  // not delete it.
  Infrastructure::Services::ServiceRegistrator(*container)
      .RegisterSingle<Gameplay::Player::IInputService>(
          std::shared_ptr<GameUI::FloatingJoystick>(std::shared_ptr<void>(), joystick));
  Infrastructure::Services::ServiceContext::Reset();
  Infrastructure::Services::ServiceContext::Initialize(container);
  // Comes after the new container is in place: the player looks up its input service on activation
  // and would otherwise hold the fixture's stick.
  StandOnFloor();

  Engine::EventSystem::PointerDown({500.0f, 400.0f});
  Engine::EventSystem::PointerMove({500.0f, 450.0f});  // half way up: a quarter of the speed, along +z
  float before = Position().z;
  Step();
  // 50 px of 100 is a deflection of 0.5, so the step is 0.25 * 0.1 = 0.025 m.
  EXPECT_NEAR(Position().z - before, 0.25f * RunningForce, 1e-3f);
  EXPECT_NEAR(Position().x, 0.0f, 1e-3f);

  // Lifting the finger has to bring the deflection back to zero, so the very next step stands
  // still.
  Engine::EventSystem::PointerUp({500.0f, 450.0f});
  before = Position().z;
  Step();
  EXPECT_NEAR(Position().z - before, 0.0f, 1e-4f);
  Engine::EventSystem::Reset();
}

TEST_F(PlayerMoveTest, LogsWhenNoInputServiceIsRegistered) {
  Infrastructure::Services::ServiceContext::Reset();
  Infrastructure::Services::ServiceContext::Initialize(std::make_shared<Infrastructure::Services::ServiceContainer>());
  // Must exist before MakePlayer, because the message is logged while the player is being
  // activated. The count is taken before any step, so it holds that one lookup only.
  Engine::LogCapture capture;
  MakeFloor();
  MakePlayer({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(capture.Count("PlayerMove on 'Player' found no input service"), 1);
  // The first ten frames let the player settle, and the next ten are measured. Without a service
  // it stands still and does not fail at each step.
  world.StepFrames(10);
  const glm::vec3 start = Position();
  world.StepFrames(10);
  EXPECT_NEAR(glm::length(Position() - start), 0.0f, 1e-4f);
}

}  // namespace
