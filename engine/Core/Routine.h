#pragma once
// Timed routines as C++20 coroutines. A function returning `Routine` may `co_await` one of the
// waits below or another `Routine` (which runs at once and resumes the caller when it ends).
// Routines are started on a behaviour (Behaviour::StartCoroutine) and driven by the world.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace Engine {

namespace detail {
struct RoutineTask;
}

class Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    detail::RoutineTask* task = nullptr;   // the scheduled root this frame belongs to
    bool finished = false;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception();  // logged; the routine ends

    // Frames come from per-size free lists, so a routine started every frame allocates nothing
    // once warm (off under AddressSanitizer, which should see every frame's lifetime).
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  [[nodiscard]] bool Valid() const noexcept { return static_cast<bool>(_handle); }
  [[nodiscard]] bool Done() const noexcept { return !_handle || _handle.promise().finished; }

  // Awaiting a nested routine.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
  void await_resume() const noexcept {}

  [[nodiscard]] Handle handle() const noexcept { return _handle; }

private:
  explicit Routine(Handle h) noexcept : _handle(h) {}
  void Reset() noexcept {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, FixedUpdate, EndOfFrame, Until };

namespace detail {
// Records what the running routine waits for; the world resumes it when the wait is over.
void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> predicate);

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the next frame, after Update.
struct NextFrame : detail::WaitBase {
  void await_suspend(std::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::NextFrame, 0, {}); }
};

// Scaled seconds: stands still while the time scale is 0. Always at least one frame.
struct WaitForSeconds : detail::WaitBase {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  void await_suspend(std::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::Seconds, seconds, {}); }
};

struct WaitForSecondsRealtime : detail::WaitBase {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  void await_suspend(std::coroutine_handle<> h) const {
    detail::SuspendCurrent(h, WaitKind::SecondsRealtime, seconds, {});
  }
};

// Resumes after the next fixed step's physics.
struct WaitForFixedUpdate : detail::WaitBase {
  void await_suspend(std::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::FixedUpdate, 0, {}); }
};

// Resumes at the end of this frame, after LateUpdate and rendering.
struct WaitForEndOfFrame : detail::WaitBase {
  void await_suspend(std::coroutine_handle<> h) const { detail::SuspendCurrent(h, WaitKind::EndOfFrame, 0, {}); }
};

// Checked at once, then once per frame after Update.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrent(h, WaitKind::Until, 0, std::move(predicate)); }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate(); }
  void await_suspend(std::coroutine_handle<> h) {
    auto p = std::move(predicate);
    detail::SuspendCurrent(h, WaitKind::Until, 0, [p = std::move(p)] { return !p(); });
  }
  void await_resume() const noexcept {}
};

}  // namespace Engine
