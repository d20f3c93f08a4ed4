/*
 * Supplies the coroutine machinery behind timed routines: frame memory, nesting, exceptions and
 * waits. Awaiting a nested routine stores the caller as its continuation and jumps into it; its
 * final suspend jumps back. A wait at any depth hands the handle of the routine that is waiting to
 * the current world, which resumes it later.
 */
#include "engine/Core/Routine.h"

#include <array>
#include <exception>
#include <new>
#include <stdexcept>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace Engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
#else
constexpr bool kPoolFrames = true;
#endif

// Frames are rounded up to 64-byte classes up to 2 KiB; each class keeps up to 256 spare frames.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;
constexpr std::size_t kSparePerClass = 256;

struct FreeList {
  std::vector<void*> frames;
  ~FreeList() {
    for (void* frame : frames) ::operator delete(frame);
  }
};

// Kept per thread, so the lists need no lock; a frame joins the list of the thread that frees it.
std::array<FreeList, kClasses>& SpareFrames() {
  thread_local std::array<FreeList, kClasses> lists;
  return lists;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  // Rounds up: 65 bytes gives class 2, a 128-byte block kept in list 1. Operator delete must work
  // out the same class from the same size.
  const std::size_t cls = (size + kGrain - 1) / kGrain;
  if (!kPoolFrames || cls == 0 || cls > kClasses) return ::operator new(size);
  std::vector<void*>& spare = SpareFrames()[cls - 1].frames;
  if (!spare.empty()) {
    void* frame = spare.back();
    spare.pop_back();
    return frame;
  }
  return ::operator new(cls* kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t cls = (size + kGrain - 1) / kGrain;
  if (!kPoolFrames || cls == 0 || cls > kClasses) {
    ::operator delete(frame);
    return;
  }
  std::vector<void*>& spare = SpareFrames()[cls - 1].frames;
  // Reserving once keeps later push_backs from throwing in this noexcept function. If the reserve
  // fails, capacity stays 0 and the frame is simply freed.
  if (spare.capacity() == 0) {
    try {
      spare.reserve(kSparePerClass);
    } catch (const std::bad_alloc&) {
    }
  }
  if (spare.size() < spare.capacity())
    spare.push_back(frame);  // within capacity: no allocation
  else
    ::operator delete(frame);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  h.promise().finished = true;
  // Returning the handle resumes the caller without growing the stack. A root has no continuation,
  // so control goes back to whoever resumed it.
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type. Nothing propagates further, so an awaiting routine carries
    // on as if the nested one had ended normally.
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
  // The nested frame takes over the task now running, so it belongs to the same scheduled root as
  // its caller.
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
