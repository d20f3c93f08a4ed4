/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns its events into one input frame
 * per poll. SDL is reached through a table of function pointers, which LoadSdl must fill before
 * any other call; Open does this first and hands its state to an Impl that cleans up on each later
 * failure. PollEvents drains the queue into pointer phases, toggles and a movement vector, keeping
 * held keys, the mouse button and gamepads between calls. PushMouse and PushKey put synthetic
 * events on the same queue, so these take the same path as real input. Pointer positions are
 * drawable pixels counted from the bottom left.
 */
#include "engine/Platform/Window.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include <dlfcn.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/Core/Log.h"

namespace Engine {
namespace {
// Stick deflections up to this length count as rest; PollEvents rescales what lies beyond.
constexpr float kStickDeadZone = 0.2f;

// SDL is started once for the process and stopped when the last window closes.
int g_windows = 0;

// SDL is loaded when the first window opens rather than linked: its library and the dozens it
// needs (X11, Wayland, sound, input devices) would otherwise be mapped and bound at every start
// of the program, headless runs included, which was a good part of its start-up time.
#define CHOPSAURUS_SDL_FUNCTIONS(X) \
  X(SDL_CreateWindow)               \
  X(SDL_DestroyWindow)              \
  X(SDL_GL_CreateContext)           \
  X(SDL_GL_DeleteContext)           \
  X(SDL_GL_GetDrawableSize)         \
  X(SDL_GL_LoadLibrary)             \
  X(SDL_GL_SetAttribute)            \
  X(SDL_GL_SetSwapInterval)         \
  X(SDL_GL_SwapWindow)              \
  X(SDL_GameControllerClose)        \
  X(SDL_GameControllerGetAxis)      \
  X(SDL_GameControllerGetJoystick)  \
  X(SDL_GameControllerName)         \
  X(SDL_GameControllerOpen)         \
  X(SDL_GetError)                   \
  X(SDL_GetKeyFromName)             \
  X(SDL_GetScancodeFromKey)         \
  X(SDL_GetWindowID)                \
  X(SDL_GetWindowSize)              \
  X(SDL_Init)                       \
  X(SDL_IsGameController)           \
  X(SDL_JoystickInstanceID)         \
  X(SDL_NumJoysticks)               \
  X(SDL_PollEvent)                  \
  X(SDL_PushEvent)                  \
  X(SDL_Quit)                       \
  X(SDL_SetHint)                    \
  X(SDL_SetWindowFullscreen)

// One pointer per listed function, with the name and type of the SDL declaration. decltype does
// not evaluate its operand, so this alone needs no linking. An SDL function must be in the list
// above before it can be called through g_sdl.
struct SdlFunctions {
#define CHOPSAURUS_SDL_DECLARE(name) decltype(&::name) name = nullptr;
  CHOPSAURUS_SDL_FUNCTIONS(CHOPSAURUS_SDL_DECLARE)
#undef CHOPSAURUS_SDL_DECLARE
};
// All pointers are null until LoadSdl succeeds.
SdlFunctions g_sdl;

// Loads the library once for the process (it is never unloaded); false with the reason.
bool LoadSdl(std::string& error) {
  // The initialiser of the static runs once, so a failure is remembered too: later calls return
  // the same reason without trying again. An empty string means success.
  static std::string failure = [] {
#ifdef CHOPSAURUS_SDL_LINKED
#define CHOPSAURUS_SDL_TAKE(name) g_sdl.name = &::name;
    CHOPSAURUS_SDL_FUNCTIONS(CHOPSAURUS_SDL_TAKE)
#undef CHOPSAURUS_SDL_TAKE
#else
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::string("no SDL2 library: ") + dlerror();
#define CHOPSAURUS_SDL_RESOLVE(name)                                          \
  g_sdl.name = reinterpret_cast<decltype(g_sdl.name)>(dlsym(library, #name)); \
  if (!g_sdl.name) return std::string("the SDL2 library has no ") + #name;
    // Expands to one lookup per function; the first missing name returns from the lambda with that
    // name in the message.
    CHOPSAURUS_SDL_FUNCTIONS(CHOPSAURUS_SDL_RESOLVE)
#undef CHOPSAURUS_SDL_RESOLVE
#endif
    return std::string();
  }();
  if (failure.empty()) return true;
  error = failure;
  return false;
}

// Mesa's software driver, once loaded (even by a context that failed), stays mapped until exit,
// so the leak checker can name its own allocations instead of reporting an unknown module.
void PinGlDriver() {
  // RTLD_NOLOAD yields a handle only if the driver is already mapped, so nothing is loaded here.
  // RTLD_NODELETE marks it as permanent, and dlclose then gives back just the extra reference.
  for (const char* driver :
       {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
    if (void* handle = dlopen(driver, RTLD_NOW | RTLD_NODELETE | RTLD_NOLOAD)) dlclose(handle);
}
}  // namespace

// Owns the SDL handles of one window. It may be only partly filled when Open fails, and its
// destructor allows for that.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool vsync = false;
  bool fullscreen = false;
  bool mouseDown = false;
  // Held keys, from the key events themselves (so queued events count as the OS's do).
  std::map<SDL_Scancode, bool> held;
  // Keyed by instance id, which stays with a device while it is connected, unlike its index.
  std::map<SDL_JoystickID, SDL_GameController*> pads;

  // Gamepads and the context go before the window, and SDL_Quit comes last, once no window is
  // left. The decrement pairs with the increment in Open, which therefore has to happen before an
  // Impl exists.
  ~Impl() {
    for (auto& [id, pad] : pads) g_sdl.SDL_GameControllerClose(pad);
    if (context) g_sdl.SDL_GL_DeleteContext(context);
    if (window) g_sdl.SDL_DestroyWindow(window);
    if (--g_windows == 0) g_sdl.SDL_Quit();
  }

  // Window coordinates (top-left origin, points) to drawable pixels with a bottom-left origin.
  [[nodiscard]] glm::vec2 ToScreen(float x, float y) const {
    // An 800 by 600 window with a 1600 by 1200 drawable has a scale of 2, so the point (100, 50)
    // becomes (200, 1200 - 100) = (200, 1100).
    int w = 1, h = 1, dw = 1, dh = 1;
    g_sdl.SDL_GetWindowSize(window, &w, &h);
    g_sdl.SDL_GL_GetDrawableSize(window, &dw, &dh);
    const float sx = static_cast<float>(dw) / static_cast<float>(std::max(w, 1));
    const float sy = static_cast<float>(dh) / static_cast<float>(std::max(h, 1));
    return {x * sx, static_cast<float>(dh) - y * sy};
  }

  // Takes a device index, as the joystick list and the device-added event give it, and stores the
  // pad under its instance id. Joysticks without a controller mapping are ignored.
  void OpenPad(int deviceIndex) {
    if (!g_sdl.SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = g_sdl.SDL_GameControllerOpen(deviceIndex)) {
      pads[g_sdl.SDL_JoystickInstanceID(g_sdl.SDL_GameControllerGetJoystick(pad))] = pad;
      Log::Info(std::string("Gamepad connected: ") + g_sdl.SDL_GameControllerName(pad));
    }
  }
};

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
Window::~Window() = default;

// Returns null with a reason in `error` on failure. The order matters: library, hints, SDL_Init,
// GL attributes, window, context, version check.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Checked before LoadSdl, so a run without a display does not pay for loading the library. A
  // variable that is set but empty counts as missing.
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  if (!LoadSdl(error)) return nullptr;
  // Touch arrives as finger events; SDL's mouse copies of them would press twice.
  g_sdl.SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The reverse direction is off as well, so a mouse click does not also arrive as a finger.
  g_sdl.SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  g_sdl.SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Only the first window starts SDL. The error text is read before SDL_Quit cleans up the partial
  // start.
  if (g_windows == 0 && g_sdl.SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + g_sdl.SDL_GetError();
    g_sdl.SDL_Quit();
    return nullptr;
  }
  ++g_windows;
  // The GL library stays loaded for the life of the process (SDL would unload it with the last
  // window), so the driver's own allocations keep a name the leak checker can recognise.
  static const bool glLoaded = g_sdl.SDL_GL_LoadLibrary(nullptr) == 0;
  (void)glLoaded;
  auto impl = std::make_unique<Impl>();
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  g_sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  g_sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  g_sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  g_sdl.SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  g_sdl.SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // With high DPI allowed, the drawable can have more pixels than the window has points, which is
  // why ToScreen scales.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->fullscreen = options.fullscreen;
  impl->window = g_sdl.SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(options.width, 64), std::max(options.height, 64), flags);
  if (!impl->window) {
    error = std::string("cannot open a window: ") + g_sdl.SDL_GetError();
    return nullptr;
  }
  impl->context = g_sdl.SDL_GL_CreateContext(impl->window);
  PinGlDriver();
  if (!impl->context) {
    error = std::string("no OpenGL 3.3 core context: ") + g_sdl.SDL_GetError();
    return nullptr;
  }
  // epoxy reports the version as major * 10 + minor: 3.3 is 33, and a driver at 31 is named as 3.1
  // in the message.
  if (epoxy_gl_version() < 33) {
    error = "no OpenGL 3.3 core context (the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10) + ")";
    return nullptr;
  }
  // Records whether vsync was really obtained: SDL returns 0 only when it accepts the interval.
  impl->vsync = options.vsync && g_sdl.SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) g_sdl.SDL_GL_SetSwapInterval(0);
  for (int i = 0; i < g_sdl.SDL_NumJoysticks(); ++i) impl->OpenPad(i);
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

// Adds to the frame's pointer list without clearing it, and overwrites the axes. Requests are only
// ever raised here, so resetting them is up to the caller.
void Window::PollEvents(InputFrame& frame, WindowRequests& requests) {
  Impl& w = *_impl;
  // Only the last entry is compared, which keeps the order of phases: Down, Move, Move, Up becomes
  // Down, Move, Up. Moves of two fingers that alternate are not merged.
  auto pushPointer = [&frame](PointerPhase phase, int id, glm::vec2 p) {
    // Consecutive moves of one pointer fold into the last: the game sees one drag a frame.
    if (phase == PointerPhase::Move && !frame.pointers.empty() && frame.pointers.back().phase == PointerPhase::Move &&
        frame.pointers.back().pointerId == id) {
      frame.pointers.back().position = p;
      return;
    }
    frame.pointers.push_back({phase, id, p});
  };
  SDL_Event e;
  while (g_sdl.SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        requests.quit = true;
        break;
      case SDL_KEYUP:
        w.held[e.key.keysym.scancode] = false;
        break;
      case SDL_WINDOWEVENT:
        // Keys released while another window has the focus send no event here, so they would
        // otherwise stay held.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) w.held.clear();
        break;
      case SDL_KEYDOWN:
        w.held[e.key.keysym.scancode] = true;
        // Auto-repeat must not trigger the toggles below again. The pause request is flipped
        // rather than set, so two Escape presses within one frame cancel out.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE) frame.togglePause = !frame.togglePause;
        if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        w.mouseDown = true;
        pushPointer(PointerPhase::Down, 0, w.ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        // Motion counts only during a press, so hovering produces no pointer events.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !w.mouseDown) break;
        pushPointer(PointerPhase::Move, 0, w.ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        // An Up is passed on only after a matching Down, for example not when the press was
        // filtered out.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !w.mouseDown) break;
        w.mouseDown = false;
        pushPointer(PointerPhase::Up, 0, w.ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const glm::ivec2 size = DrawableSize();
        // Finger positions run from 0 to 1 from the top left: (0.25, 0.1) on a 1000 by 500
        // drawable becomes (250, 450).
        const glm::vec2 p(e.tfinger.x * static_cast<float>(size.x), (1.0f - e.tfinger.y) * static_cast<float>(size.y));
        // The added 1 keeps fingers apart from the mouse, which uses id 0; finger 1003 becomes 4.
        const int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
        const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
        pushPointer(phase, id, p);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        w.OpenPad(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        // For removals `which` is an instance id, not a device index, so it can be looked up
        // directly.
        if (auto it = w.pads.find(e.cdevice.which); it != w.pads.end()) {
          g_sdl.SDL_GameControllerClose(it->second);
          w.pads.erase(it);
          Log::Info("Gamepad disconnected");
        }
        break;
      default:
        break;
    }
  }
  // Held keys first; a gamepad stick when no key is held.
  auto key = [&w](SDL_Scancode a, SDL_Scancode b) {
    auto ia = w.held.find(a), ib = w.held.find(b);
    return (ia != w.held.end() && ia->second) || (ib != w.held.end() && ib->second);
  };
  // Opposite keys cancel out. Two keys at right angles give (1, 1), which is normalised to about
  // 0.71 each so that diagonals are not faster.
  glm::vec2 axes(0.0f);
  axes.x += key(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) ? 1.0f : 0.0f;
  axes.x -= key(SDL_SCANCODE_A, SDL_SCANCODE_LEFT) ? 1.0f : 0.0f;
  axes.y += key(SDL_SCANCODE_W, SDL_SCANCODE_UP) ? 1.0f : 0.0f;
  axes.y -= key(SDL_SCANCODE_S, SDL_SCANCODE_DOWN) ? 1.0f : 0.0f;
  if (glm::length(axes) > 1.0f) axes = glm::normalize(axes);
  // Pads are read only when the keys give no direction, and the first stick outside the dead zone
  // wins. SDL's y axis points down, hence the minus sign.
  if (axes == glm::vec2(0.0f)) {
    for (auto& [id, pad] : w.pads) {
      glm::vec2 stick(g_sdl.SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f,
                      -g_sdl.SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f);
      const float length = glm::length(stick);
      if (length <= kStickDeadZone) continue;
      // Rescales the length so that movement starts at 0 at the edge of the dead zone: 0.6 gives
      // (0.6 - 0.2) / 0.8 = 0.5. Lengths above 1, as in the corners, are capped first.
      axes = stick * (std::min(length, 1.0f) - kStickDeadZone) / ((1.0f - kStickDeadZone) * length);
      break;
    }
  }
  frame.axes = axes;
}

void Window::SwapBuffers() {
  g_sdl.SDL_GL_SwapWindow(_impl->window);
}

void Window::ToggleFullscreen() {
  _impl->fullscreen = !_impl->fullscreen;
  g_sdl.SDL_SetWindowFullscreen(_impl->window, _impl->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const noexcept {
  return _impl->fullscreen;
}

glm::ivec2 Window::DrawableSize() const {
  int w = 1, h = 1;
  g_sdl.SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  // At least 1 in each direction, so callers can divide by the size.
  return {std::max(w, 1), std::max(h, 1)};
}

bool Window::vsync() const noexcept {
  return _impl->vsync;
}

std::string Window::GlRendererName() const {
  // Needs a current context; a null name is replaced by a fixed word.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "unknown";
}

// Undoes ToScreen: with an 800 by 600 window and a 1600 by 1200 drawable, (200, 1100) becomes the
// window point (100, 50). The event is only queued, so it takes effect at the next PollEvents,
// where a Move counts only after a Down.
void Window::PushMouse(PointerPhase phase, glm::vec2 position) {
  int w = 1, h = 1, dw = 1, dh = 1;
  g_sdl.SDL_GetWindowSize(_impl->window, &w, &h);
  g_sdl.SDL_GL_GetDrawableSize(_impl->window, &dw, &dh);
  const int x = static_cast<int>(position.x * static_cast<float>(w) / static_cast<float>(dw));
  const int y =
      static_cast<int>((static_cast<float>(dh) - position.y) * static_cast<float>(h) / static_cast<float>(dh));
  // Zeroed, so `which` is 0 and the event passes the touch-mouse filter in PollEvents.
  SDL_Event e{};
  if (phase == PointerPhase::Move) {
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = g_sdl.SDL_GetWindowID(_impl->window);
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.type = phase == PointerPhase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = g_sdl.SDL_GetWindowID(_impl->window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = phase == PointerPhase::Down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  g_sdl.SDL_PushEvent(&e);
}

// Takes a key name as SDL spells it, such as "Escape"; a name SDL does not know becomes its
// unknown key. The repeat field stays 0, so a pushed press can trigger the toggles.
void Window::PushKey(const std::string& keyName, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = g_sdl.SDL_GetWindowID(_impl->window);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = g_sdl.SDL_GetKeyFromName(keyName.c_str());
  e.key.keysym.scancode = g_sdl.SDL_GetScancodeFromKey(e.key.keysym.sym);
  g_sdl.SDL_PushEvent(&e);
}

}  // namespace Engine

// Under LeakSanitizer: the system's GL driver, X and SDL keep process-lifetime allocations that are
// theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  // The sanitizer runtime finds this hook by its unmangled name. Each line drops leaks whose stack
  // trace contains the given text in a module, function or source file name.
  return "leak:libGLX_mesa\nleak:libgallium\nleak:libLLVM\nleak:swrast_dri\nleak:libglapi\nleak:libX11\n"
         "leak:libxcb\nleak:libSDL2\nleak:libdbus\nleak:libGLdispatch\nleak:libEGL_mesa\nleak:libepoxy\n";
}
