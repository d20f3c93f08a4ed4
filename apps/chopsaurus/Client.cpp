/*
 * Drives one play run in a fixed order: Prepare, OpenWindow, then Run, which repeats Frame until
 * something ends it. Prepare comes before the game session because it settles the seed, level,
 * gathering flag and save path the session is built from. OpenWindow chooses between window and
 * headless, and opens the recorder once the screen size is known. Each Frame takes one input from
 * the window, the recording or a fixed headless step, records it, applies it, steps the world and
 * draws if there is a window. The recording header carries the run's settings from Prepare to the
 * recorder.
 */
#include "apps/chopsaurus/Client.h"

#include <chrono>
#include <fstream>
#include <iostream>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/Camera/Camera.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Platform/SceneRenderer.h"
#include "engine/Platform/UiRenderer.h"
#include "engine/Platform/Window.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "game/GameUI/FloatingJoystick.h"
#include "game/Harbinvale/MyAds/MyAdsManager.h"
#include "game/Infrastructure/Session/GameSession.h"

namespace Client {
namespace {
constexpr float kHeadlessDelta = 1.0f / 60.0f;
constexpr int kHeadlessFrames = 600;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Whether `path` can be written, without leaving a file behind that was not there.
bool CanWrite(const std::filesystem::path& path, std::string& error, const char* what) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  // Append mode leaves an existing file's content untouched but creates a missing file, which is
  // why `existed` is read first and decides whether the probe file is removed.
  std::ofstream probe(path, std::ios::app);
  if (!probe) {
    error = fmt::format("cannot write the {} {}", what, path.string());
    return false;
  }
  probe.close();
  if (!existed) std::filesystem::remove(path, ec);
  return true;
}
}  // namespace

void AddClientOptions(CLI::App& play, ClientArgs& args) {
  play.add_option("--width", args.width, "Window width in pixels")->check(CLI::Range(64, 16384));
  play.add_option("--height", args.height, "Window height in pixels")->check(CLI::Range(64, 16384));
  play.add_flag("--fullscreen", args.fullscreen, "Start in fullscreen (F11 toggles)");
  play.add_flag("--no-vsync", args.noVsync, "Draw as fast as possible");
  play.add_flag("--stats", args.stats, "Show frame statistics on screen");
  play.add_option("--screenshot", args.screenshot, "Write a PNG of the last frame when the run ends");
  // The returned option is kept so that --replay can exclude it: one run either records or
  // replays.
  auto* record = play.add_option("--record", args.record, "Write every input the game consumed to this file");
  play.add_option("--replay", args.replay, "Play a recorded input file back instead of live input")->excludes(record);
}

ClientLoop::ClientLoop(ClientArgs args) : _args(std::move(args)) {}
// Defined here, where the window and renderer types are complete; the header only forward-declares
// them, and unique_ptr needs the full type to delete. Members go in reverse order, so both
// renderers are destroyed before the window.
ClientLoop::~ClientLoop() = default;

std::int64_t ClientLoop::replayFramesLeft() const noexcept {
  // Frame stops advancing the index at the end of the recording, so the unsigned subtraction
  // cannot wrap. With 600 frames and index 599 this gives 1.
  return _replay ? static_cast<std::int64_t>(_replay->frames.size() - _replayIndex) : 0;
}

bool ClientLoop::Prepare(Infrastructure::SessionOptions& options, bool saveGiven, std::string& error) {
  // The hash is needed only to stamp a new recording or to match one being replayed, so a plain
  // run skips it.
  if (!_args.replay.empty() || !_args.record.empty()) _header.contentHash = Engine::ContentHash(options.contentRoot);
  if (!_args.replay.empty()) {
    _replay = Engine::ReadRecording(_args.replay, error);
    if (!_replay) return false;
    if (_replay->header.contentHash != _header.contentHash) {
      error = fmt::format("recording {} was made with other content (content {:016x}, this content {:016x})",
                          _args.replay, _replay->header.contentHash, _header.contentHash);
      return false;
    }
    // The recording's header replaces what the command line said: seed, first level, gathering and
    // size all come from it.
    _header = _replay->header;
    options.seed = _header.seed;
    options.firstLevelOverride = _header.level;
    options.autoGather = _header.autoGather;
    // A replay never writes to a save it did not start with.
    if (!saveGiven) options.savePath.clear();
    _args.width = _header.screen.x;
    _args.height = _header.screen.y;
  } else {
    // A recording must name its seed: without --seed it is drawn from the clock here, before the
    // session would draw one of its own.
    if (!options.seed && !_args.record.empty())
      options.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The 0 is reached only when nothing is recorded, since a recording has been given a seed by
    // now.
    _header.seed = options.seed.value_or(0);
    _header.level = options.firstLevelOverride;
    _header.autoGather = options.autoGather;
  }
  Engine::EventSystem::Reset();
  // Both output paths are probed before the session and window exist, so a bad path ends the run
  // at once instead of after it has been played.
  if (!_args.screenshot.empty() && !CanWrite(_args.screenshot, error, "screenshot")) return false;
  if (!_args.record.empty() && !CanWrite(_args.record, error, "recording")) return false;
  return true;
}

bool ClientLoop::OpenWindow(std::string& error) {
  if (!_args.headless) {
    Engine::WindowOptions options;
    options.width = _args.width;
    options.height = _args.height;
    options.fullscreen = _args.fullscreen;
    options.vsync = !_args.noVsync;
    options.hidden = _args.hiddenWindow;
    std::string why;
    _window = Engine::Window::Open(options, why);
    if (_window) {
      try {
        // The renderers can throw even though the window opened. All three are then dropped
        // together, because the rest of the loop takes a non-null `_window` to mean that `_scene`
        // and `_ui` exist too.
        _scene = std::make_unique<Engine::SceneRenderer>();
        _ui = std::make_unique<Engine::UiRenderer>();
      } catch (const std::exception& e) {
        why = e.what();
        _scene.reset();
        _ui.reset();
        _window.reset();
      }
    }
    if (_window) {
      Engine::Log::Info(fmt::format("Window {}x{} ({}, vsync {})", _window->DrawableSize().x, _window->DrawableSize().y,
                                    _window->GlRendererName(), _window->vsync() ? "on" : "off"));
    } else {
      Engine::Log::Warning("No window (" + why + "): running headless");
      if (!_args.screenshot.empty()) {
        error = "--screenshot needs a window: " + why;
        return false;
      }
    }
  } else if (!_args.screenshot.empty()) {
    error = "--screenshot needs a window (drop --headless)";
    return false;
  }
  if (_window) {
    // The size actually obtained is stored, which need not be the size asked for.
    _header.screen = _window->DrawableSize();
  } else if (!_replay && !_args.record.empty()) {
    // A headless recording plays on the screen a window would have had, so it replays in one.
    _header.screen = {_args.width, _args.height};
    Engine::Camera::SetScreenSize(_args.width, _args.height);
  } else if (!_replay) {
    _header.screen = Engine::Camera::ScreenSize();
  }
  if (_replay) Engine::Camera::SetScreenSize(_header.screen.x, _header.screen.y);
  // The recorder is opened this late because it is handed the header, and the screen size in it is
  // settled only just above.
  if (!_args.record.empty()) {
    _header.frameDelta = _window ? 1.0f / 60.0f : kHeadlessDelta;
    _recorder = std::make_unique<Engine::InputRecorder>();
    if (!_recorder->Open(_args.record, _header, error)) return false;
  }
  // Zero means no frame yet, so time spent loading between opening the window and the first frame
  // is not stepped as game time.
  _lastFrameTime = 0.0;
  return true;
}

void ClientLoop::CloseRecording() {
  if (_recorder) _recorder->Close();
}

void ClientLoop::Apply(const Engine::InputFrame& input) {
  // A zero or negative size leaves the camera as it is.
  if (input.screen.x > 0 && input.screen.y > 0 && input.screen != Engine::Camera::ScreenSize())
    Engine::Camera::SetScreenSize(input.screen.x, input.screen.y);
  // An interstitial owns the pause while it shows; the player's pause would be undone by its close.
  if (input.togglePause && !Harbinvale::MyAds::MyAdsManager::IsPausingGame()) {
    // Pausing does not stop the loop: frames still step and draw, with a time scale of 0. The old
    // scale is kept so that a game running at 0.5 resumes at 0.5, not at 1.
    _paused = !_paused;
    if (_paused) {
      _timeScaleBeforePause = Engine::Time::timeScale();
      Engine::Time::SetTimeScale(0.0f);
    } else {
      Engine::Time::SetTimeScale(_timeScaleBeforePause);
    }
    Engine::Log::Info(_paused ? "Paused" : "Resumed");
  }
  for (const Engine::PointerInput& p : input.pointers) {
    switch (p.phase) {
      case Engine::PointerPhase::Down: {
        // The button under the pointer shows as pressed until the pointer lets go.
        _pressedId = 0;
        if (Engine::GameObject* hit = Engine::EventSystem::RaycastAll(p.position))
          if (auto* button = hit->GetComponentInParent<Engine::Button>(); button && button->IsInteractable())
            _pressedId = button->gameObject()->GetInstanceID();
        Engine::EventSystem::PointerDown(p.position, p.pointerId);
        break;
      }
      case Engine::PointerPhase::Move:
        Engine::EventSystem::PointerMove(p.position, p.pointerId);
        break;
      case Engine::PointerPhase::Up:
        Engine::EventSystem::PointerUp(p.position, p.pointerId);
        _pressedId = 0;
        break;
    }
  }
  // Keys and sticks reach the joystick while deflected, and once more to let go.
  if (input.axes != glm::vec2(0.0f) || _axesHeld) {
    if (auto* joystick = Engine::FindObjectOfType<GameUI::FloatingJoystick>()) joystick->SetDirectInput(input.axes);
    _axesHeld = input.axes != glm::vec2(0.0f);
  }
}

bool ClientLoop::Frame(Engine::World& world) {
  Engine::InputFrame input;
  Engine::WindowRequests requests;
  const double now = Now();
  if (_window) {
    Engine::InputFrame live;
    // Events are polled during a replay too, so the window can still be closed; the live input
    // itself is then discarded.
    _window->PollEvents(live, requests);
    live.screen = _window->DrawableSize();
    // Real time since the last frame; the first frame and long stalls count as one 60th.
    live.delta = _lastFrameTime == 0.0 ? 1.0f / 60.0f : static_cast<float>(std::min(now - _lastFrameTime, 0.25));
    // Moves 5% of the way to the current rate each frame. Starting from 0 at a steady 60 fps it
    // reads 3, then 5.85, and so on towards 60.
    if (_lastFrameTime > 0.0 && now > _lastFrameTime) _fps += (1.0 / (now - _lastFrameTime) - _fps) * 0.05;
    if (!_replay) input = std::move(live);
  } else {
    // A fixed step keeps headless game time independent of how fast the machine runs.
    input.delta = kHeadlessDelta;
  }
  _lastFrameTime = now;
  if (_replay) {
    // Run checks for the end beforehand; this covers callers that use Frame directly, and returns
    // before anything is stepped or counted.
    if (_replayIndex >= _replay->frames.size()) return false;
    input = _replay->frames[_replayIndex++];
  }
  // Written before it is applied, so the recording also holds the frame in which the window was
  // asked to close; that frame is still stepped and drawn.
  if (_recorder) _recorder->Write(input);
  world.MakeCurrent();
  Apply(input);
  world.Step(input.delta);
  // Counted before Draw, which divides by this number for its averages.
  ++_report.frames;
  if (_window) Draw(input.delta);
  return !requests.quit;
}

void ClientLoop::Draw(float) {
  const glm::ivec2 size = _window->DrawableSize();
  const double started = Now();
  _scene->BuildDrawLists(Engine::Time::deltaTime());
  Engine::UiOverlay overlay;
  overlay.pressedObjectId = _pressedId;
  overlay.paused = _paused;
  if (_args.stats) overlay.statsLine = StatsLine();
  _ui->BuildDrawList(size, overlay);
  // Covers only building the scene and UI lists on the CPU; the drawing below is not included.
  const double build = (Now() - started) * 1000.0;
  _scene->Draw(size);
  // UI draw calls are added to the scene's before the stats are read, so the totals cover both.
  _scene->AddDrawCalls(_ui->Draw(size));
  const Engine::RenderStats& stats = _scene->stats();
  _lastDrawCalls = stats.drawCalls;
  // Running means need no history: the mean moves by (value - mean) / n. After 10, a second value
  // of 20 gives 10 + 10 / 2 = 15. The floor of 1 matters when a screenshot is drawn though no
  // frame ran, as with an empty recording.
  const auto n = static_cast<double>(_report.frames);
  _report.buildMilliseconds += (build - _report.buildMilliseconds) / std::max(n, 1.0);
  _report.maxBuildMilliseconds = std::max(_report.maxBuildMilliseconds, build);
  _report.drawCalls += (stats.drawCalls - _report.drawCalls) / std::max(n, 1.0);
  _report.maxDrawCalls = std::max(_report.maxDrawCalls, stats.drawCalls);
  _report.instances += (stats.instances - _report.instances) / std::max(n, 1.0);
  if (_captureNext) {
    _lastFrame = Engine::ReadFrame(size);
    _captureNext = false;
  }
  _window->SwapBuffers();
}

std::string ClientLoop::StatsLine() const {
  // There is no scene when headless, so instances read 0. Draw asks for this line before drawing,
  // so the draw calls shown are those of the previous frame.
  const Engine::RenderStats* stats = _scene ? &_scene->stats() : nullptr;
  return fmt::format("{:.0f} fps  draw calls {}  instances {}  draw lists {:.2f} ms", _fps, _lastDrawCalls,
                     stats ? stats->instances : 0, _report.buildMilliseconds);
}

int ClientLoop::Run(Engine::World& world, std::optional<int> frames, std::optional<float> seconds) {
  // Headless without a count keeps its 600 frames; a window runs until closed; a replay runs
  // its recording.
  // A window steps real time: --seconds counts the time stepped there, frames of a 60th headless.
  std::optional<std::int64_t> limit;
  // At most one of the two limits is set, and an explicit frame count comes first. Seconds become
  // frames rounded to nearest: 1.5 s is 90 frames. A replay with neither runs until its frames are
  // used up.
  std::optional<double> timeLimit;
  if (frames)
    limit = *frames;
  else if (seconds && _window && !_replay)
    timeLimit = *seconds;
  else if (seconds)
    limit = static_cast<std::int64_t>(*seconds / kHeadlessDelta + 0.5f);
  else if (!_window && !_replay)
    limit = kHeadlessFrames;
  const double started = Now();
  double stepped = 0.0;
  while (!limit || _report.frames < *limit) {
    if (_replay && replayFramesLeft() == 0) break;
    // The small tolerance keeps a sum of float deltas that lands just under the target from
    // costing an extra frame.
    if (timeLimit && stepped >= *timeLimit - 1e-6) break;
    stepped += _window ? static_cast<double>(Engine::Time::unscaledDeltaTime()) : 0.0;
    if (!Frame(world)) break;
  }
  const double wall = Now() - started;
  // Closed before the screenshot work, so the recording is complete even if writing the PNG fails.
  CloseRecording();
  int code = 0;
  if (_window) {
    if (!_args.screenshot.empty()) {
      // The back buffer is undefined after a swap: draw the final state once more and keep it.
      _captureNext = true;
      Draw(0.0f);
      std::string error;
      if (!Engine::WritePng(_lastFrame, _args.screenshot, error)) {
        std::cerr << error << "\n";
        code = 1;
      } else {
        Engine::Log::Info("Screenshot: " + _args.screenshot);
      }
    }
    Engine::Log::Info(fmt::format(
        "client: frames={} fps={:.1f} draw_lists_ms={:.3f} (max {:.3f}) draw_calls={:.1f} (max {}) instances={:.0f} "
        "size={}x{} vsync={} gl={}",
        _report.frames, wall > 0.0 ? static_cast<double>(_report.frames) / wall : 0.0, _report.buildMilliseconds,
        _report.maxBuildMilliseconds, _report.drawCalls, _report.maxDrawCalls, _report.instances,
        _window->DrawableSize().x, _window->DrawableSize().y, _window->vsync() ? "on" : "off",
        _window->GlRendererName()));
  }
  _report.seconds = wall;
  return code;
}

}  // namespace Client
