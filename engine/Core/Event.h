#pragma once
// Plain code notifications. Subscribing returns an owned `Subscription` that unsubscribes when
// reset or destroyed. Subscribing or unsubscribing while the event is raising is safe: a handler
// removed during a raise is not called afterwards, one added during a raise waits for the next.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
struct EventCore {
  virtual ~EventCore() = default;
  virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

class Subscription {
public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventCore> core, std::uint64_t id) : _core(std::move(core)), _id(id) {}
  Subscription(Subscription&& other) noexcept : _core(std::move(other._core)), _id(other._id) { other._id = 0; }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _core = std::move(other._core);
      _id = other._id;
      other._id = 0;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto core = _core.lock(); core && _id != 0) core->Remove(_id);
    _core.reset();
    _id = 0;
  }
  [[nodiscard]] bool Active() const { return _id != 0 && !_core.expired(); }

private:
  std::weak_ptr<detail::EventCore> _core;
  std::uint64_t _id = 0;
};

template <class... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;

  Event() : _core(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    auto id = ++_core->nextId;
    _core->handlers.push_back({id, std::move(handler)});
    return Subscription(_core, id);
  }

  // Raise to every handler subscribed before this call that is still subscribed when reached.
  void Invoke(Args... args) {
    auto core = _core;  // keeps the list alive if the owner is destroyed by a handler
    const std::size_t count = core->handlers.size();
    ++core->raising;
    for (std::size_t i = 0; i < count && i < core->handlers.size(); ++i) {
      if (core->handlers[i].id == 0) continue;
      auto handler = core->handlers[i].fn;  // copy: the vector may grow during the call
      handler(args...);
    }
    if (--core->raising == 0) core->Compact();
  }

  [[nodiscard]] std::size_t Count() const {
    std::size_t n = 0;
    for (auto& h : _core->handlers) n += h.id != 0;
    return n;
  }
  void Clear() {
    for (auto& h : _core->handlers) h.id = 0;
    if (_core->raising == 0) _core->Compact();
  }

private:
  struct Entry {
    std::uint64_t id;
    Handler fn;
  };
  struct Core final : detail::EventCore {
    std::vector<Entry> handlers;
    std::uint64_t nextId = 0;
    int raising = 0;
    void Remove(std::uint64_t id) override {
      for (auto& h : handlers)
        if (h.id == id) h.id = 0;
      if (raising == 0) Compact();
    }
    void Compact() {
      std::erase_if(handlers, [](const Entry& e) { return e.id == 0; });
    }
  };
  std::shared_ptr<Core> _core;
};

}  // namespace Engine
