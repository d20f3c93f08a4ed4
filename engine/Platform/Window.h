#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context, vsync, resizable, high-DPI aware, a
// fullscreen toggle. It turns the OS's mouse, touch, key and gamepad events into InputFrames.
// Game code never sees SDL or GL; only this back end does.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Platform/InputFrame.h"

namespace Engine {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // tests: a window that is never shown
  std::string title = "Chopsaurus";
};

// Window-level requests of one frame (not recorded: they do not change the game).
struct WindowRequests {
  bool quit = false;
};

class Window {
public:
  // Null with a one-line `error` when there is no display or no OpenGL 3.3 core context.
  [[nodiscard]] static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drains the OS events into `frame` (pointer events, axes, pause) and `requests`. F11 toggles
  // fullscreen here; Esc sets the frame's pause toggle.
  void PollEvents(InputFrame& frame, WindowRequests& requests);
  void SwapBuffers();
  void ToggleFullscreen();
  [[nodiscard]] bool fullscreen() const noexcept;
  // Size in pixels of the drawable (larger than the window's on high-DPI screens).
  [[nodiscard]] glm::ivec2 DrawableSize() const;
  [[nodiscard]] bool vsync() const noexcept;
  [[nodiscard]] std::string GlRendererName() const;

  // Tests: queues a mouse event through the OS event path, at drawable pixels with (0, 0) at the
  // bottom left (button 1 pressed for Down and Move).
  void PushMouse(PointerPhase phase, glm::vec2 position);
  // Tests: queues a key press or release (a name SDL knows: "W", "Left", "Escape", "F11").
  void PushKey(const std::string& keyName, bool down);

private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
