#include "engine/Core/Routine.h"

#include <exception>
#include <stdexcept>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace Engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  h.promise().finished = true;
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in a routine: ") + e.what());
  } catch (...) {
    Log::Error("Exception in a routine");
  }
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
  auto& promise = _handle.promise();
  promise.continuation = awaiting;
  if (World* world = World::Current()) promise.task = world->CurrentTask();
  return _handle;
}

namespace detail {
void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> predicate) {
  World* world = World::Current();
  if (!world || !world->CurrentTask())
    throw std::logic_error("a routine waited outside the world's scheduler; start it with StartCoroutine");
  world->SuspendCurrentRoutine(h, kind, seconds, std::move(predicate));
}
}  // namespace detail

}  // namespace Engine
