// The game in the client's loop under a virtual display: a mouse drag from the joystick's area
// moves the player, and a recording of such a run replays headless to the same end.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <glm/glm.hpp>

#include "apps/chopsaurus/Client.h"
#include "engine/Core/Find.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Platform/Window.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "tests/client/VirtualDisplay.h"

namespace {
namespace fs = std::filesystem;

Infrastructure::SessionOptions SandboxOptions() {
  Infrastructure::SessionOptions options;
  options.contentRoot = fs::path(CHOPSAURUS_SOURCE_DIR) / "content";
  options.firstLevelOverride = "Data/Levels/SandboxForest";
  options.seed = 11;
  return options;
}

Client::ClientArgs SmallWindow() {
  Client::ClientArgs args;
  args.width = 640;
  args.height = 360;
  args.noVsync = true;
  return args;
}

glm::vec3 PlayerPosition() {
  auto* player = Engine::FindObjectOfType<Gameplay::Player::Player>();
  return player ? player->transform()->position() : glm::vec3(-1000.0f);
}

// Frames until the level plays (its loading screen and fades take a few seconds).
bool UntilPlaying(Client::ClientLoop& loop, Infrastructure::GameSession& session) {
  for (int i = 0; i < 2000; ++i) {
    if (session.CurrentStateName() == "GameLoopState" && Engine::FindObjectOfType<Gameplay::Player::Player>())
      return true;
    if (!loop.Frame(session.world())) return false;
  }
  return false;
}

// A thumb (the mouse) goes down in the lower middle, drags up by most of the ring and holds.
void Drag(Client::ClientLoop& loop, Infrastructure::GameSession& session, int holdFrames) {
  loop.window()->PushMouse(Engine::PointerPhase::Down, {320.0f, 80.0f});
  loop.Frame(session.world());
  loop.window()->PushMouse(Engine::PointerPhase::Move, {320.0f, 170.0f});
  for (int i = 0; i < holdFrames; ++i) loop.Frame(session.world());
  loop.window()->PushMouse(Engine::PointerPhase::Up, {320.0f, 170.0f});
  for (int i = 0; i < 10; ++i) loop.Frame(session.world());
}

class ClientPlayTest : public ::testing::Test {
protected:
  void SetUp() override { REQUIRE_VIRTUAL_DISPLAY(display); }
  void TearDown() override {
    if (!recording.empty()) fs::remove(recording);
  }
  // The sandbox forest in the client's loop, played until the level runs.
  void Play(Client::ClientArgs args) {
    auto options = SandboxOptions();
    loop = std::make_unique<Client::ClientLoop>(std::move(args));
    std::string error;
    ASSERT_TRUE(loop->Prepare(options, false, error)) << error;
    session = std::make_unique<Infrastructure::GameSession>(options);
    ASSERT_TRUE(loop->OpenWindow(error)) << error;
    ASSERT_FALSE(loop->headless());
    session->Start();
    ASSERT_TRUE(UntilPlaying(*loop, *session));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop->Frame(session->world());
  }

  ClientTests::VirtualDisplay display;
  fs::path recording;
  std::unique_ptr<Client::ClientLoop> loop;  // outlives the session: the window goes last
  std::unique_ptr<Infrastructure::GameSession> session;
};

TEST_F(ClientPlayTest, AMouseDragFromTheJoystickAreaMovesThePlayer) {
  ASSERT_NO_FATAL_FAILURE(Play(SmallWindow()));

  // Standing still without input...
  const glm::vec3 start = PlayerPosition();
  Frames(10);
  EXPECT_LT(glm::distance(PlayerPosition(), start), 0.05f);
  // ...and walking while the thumb holds the joystick up.
  Drag(*loop, *session, 30);
  const glm::vec3 end = PlayerPosition();
  EXPECT_GT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(start.x, start.z)), 1.0f)
      << "from (" << start.x << ", " << start.z << ") to (" << end.x << ", " << end.z << ")";
}

TEST_F(ClientPlayTest, HeldKeysSteerAndEscapePausesTheGame) {
  ASSERT_NO_FATAL_FAILURE(Play(SmallWindow()));

  const glm::vec3 start = PlayerPosition();
  loop->window()->PushKey("D", true);
  Frames(30);
  loop->window()->PushKey("D", false);
  Frames(10);
  const glm::vec3 walked = PlayerPosition();
  EXPECT_GT(walked.x - start.x, 1.0f) << "D walks right";
  EXPECT_LT(std::abs(walked.z - start.z), 0.5f);

  loop->window()->PushKey("Escape", true);
  loop->window()->PushKey("Escape", false);
  Frames(1);
  ASSERT_TRUE(loop->paused());
  EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
  const float gameTime = Engine::Time::time();
  loop->window()->PushKey("D", true);
  Frames(20);
  EXPECT_EQ(Engine::Time::time(), gameTime) << "game time stands while paused";
  EXPECT_LT(glm::distance(PlayerPosition(), walked), 0.01f);

  loop->window()->PushKey("Escape", true);
  loop->window()->PushKey("Escape", false);
  Frames(1);
  EXPECT_FALSE(loop->paused());
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(ClientPlayTest, ARecordingOfSyntheticInputReplaysHeadlessToTheSameEnd) {
  recording = fs::temp_directory_path() / ("chopsaurus-recording-" + std::to_string(::getpid()) + ".txt");
  auto recordArgs = SmallWindow();
  recordArgs.record = recording.string();
  ASSERT_NO_FATAL_FAILURE(Play(recordArgs));
  Drag(*loop, *session, 40);
  loop->CloseRecording();
  const std::string recordedSummary = session->Summary();
  const std::uint64_t recordedHash = session->StateHash();
  const glm::vec3 recordedPosition = PlayerPosition();
  session.reset();
  loop.reset();

  auto options = SandboxOptions();
  options.seed = 999;  // the recording's own seed wins
  options.firstLevelOverride.clear();
  Client::ClientArgs args;
  args.headless = true;
  args.replay = recording.string();
  Client::ClientLoop replay(args);
  std::string error;
  ASSERT_TRUE(replay.Prepare(options, false, error)) << error;
  EXPECT_EQ(options.seed, 11u);
  EXPECT_EQ(options.firstLevelOverride, "Data/Levels/SandboxForest");
  Infrastructure::GameSession replayed(options);
  ASSERT_TRUE(replay.OpenWindow(error)) << error;
  replayed.Start();
  EXPECT_EQ(replay.Run(replayed.world(), std::nullopt, std::nullopt), 0);
  // The whole summary line: state, level, frames, game time, resources, hit points and the state
  // hash (poses of every active object, the save's records).
  EXPECT_NE(recordedSummary.find(" hash="), std::string::npos) << recordedSummary;
  EXPECT_EQ(replayed.StateHash(), recordedHash);
  EXPECT_EQ(replayed.Summary(), recordedSummary);
  EXPECT_EQ(PlayerPosition(), recordedPosition) << "the replay is exact, not merely close";
}

}  // namespace
