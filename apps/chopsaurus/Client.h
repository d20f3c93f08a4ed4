#pragma once
// The desktop client's part of `play`: its options, and the frame loop that feeds input (live
// from the window, or from a recording) into the game, steps it once per rendered frame, draws
// it, records what it consumed and writes the last frame as a PNG. Without a display it runs
// the same loop headless.
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Platform/InputRecording.h"
#include "engine/Platform/Screenshot.h"

namespace CLI {
class App;
}
namespace Engine {
class SceneRenderer;
class UiRenderer;
class Window;
class World;
}  // namespace Engine
namespace Infrastructure {
class GameSession;
struct SessionOptions;
}  // namespace Infrastructure

namespace Client {

struct ClientArgs {
  bool headless = false;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool noVsync = false;
  bool stats = false;
  std::string screenshot;
  std::string record;
  std::string replay;
  bool hiddenWindow = false;  // tests: render without showing the window
};

// Adds --width, --height, --fullscreen, --no-vsync, --stats, --screenshot, --record, --replay.
void AddClientOptions(CLI::App& play, ClientArgs& args);

struct ClientReport {
  std::int64_t frames = 0;
  double seconds = 0.0;            // wall time of the run
  double buildMilliseconds = 0.0;  // mean CPU time a frame spent building draw lists
  double maxBuildMilliseconds = 0.0;
  double drawCalls = 0.0;  // mean per frame
  int maxDrawCalls = 0;
  double instances = 0.0;
};

class ClientLoop {
public:
  explicit ClientLoop(ClientArgs args);
  ~ClientLoop();

  // Before the session exists: reads the recording to replay and takes its seed, first level and
  // automatic gathering; a replay runs on an in-memory save unless `saveGiven`. Checks that the
  // screenshot and recording paths can be written. False with a one-line `error`.
  bool Prepare(Infrastructure::SessionOptions& options, bool saveGiven, std::string& error);
  // Opens the window unless headless; without a display (or GL 3.3) it says so and stays
  // headless. False with `error` only when the run cannot go on (a screenshot needs a window).
  bool OpenWindow(std::string& error);
  // Runs frames until the window closes, the recording ends or the count given is reached
  // (headless without a count: 600 frames). Returns the exit code.
  int Run(Engine::World& world, std::optional<int> frames, std::optional<float> seconds);
  // One frame: input, step, draw. False once the window asked to close.
  bool Frame(Engine::World& world);

  // Writes the recording's closing line (Run does it at its end).
  void CloseRecording();
  [[nodiscard]] Engine::Window* window() const noexcept { return _window.get(); }
  [[nodiscard]] bool headless() const noexcept { return !_window; }
  [[nodiscard]] const Engine::FrameImage& lastFrame() const noexcept { return _lastFrame; }
  // Reads the frame drawn last (before it is shown); windowed only.
  void CaptureNextFrame() noexcept { _captureNext = true; }
  [[nodiscard]] int pressedObjectId() const noexcept { return _pressedId; }
  [[nodiscard]] bool paused() const noexcept { return _paused; }
  [[nodiscard]] const ClientReport& report() const noexcept { return _report; }
  [[nodiscard]] std::int64_t replayFramesLeft() const noexcept;
  [[nodiscard]] std::string StatsLine() const;

private:
  void Apply(const Engine::InputFrame& input);
  void Draw(float delta);

  ClientArgs _args;
  std::optional<Engine::Recording> _replay;
  std::size_t _replayIndex = 0;
  Engine::RecordingHeader _header;
  std::unique_ptr<Engine::InputRecorder> _recorder;
  std::unique_ptr<Engine::Window> _window;
  std::unique_ptr<Engine::SceneRenderer> _scene;
  std::unique_ptr<Engine::UiRenderer> _ui;
  Engine::FrameImage _lastFrame;
  bool _captureNext = false;
  int _pressedId = 0;
  bool _paused = false;
  bool _axesHeld = false;
  float _timeScaleBeforePause = 1.0f;
  ClientReport _report;
  int _lastDrawCalls = 0;
  double _fps = 0.0;            // smoothed, for --stats
  double _lastFrameTime = 0.0;  // steady clock seconds at the previous frame (0: none yet)
};

}  // namespace Client
