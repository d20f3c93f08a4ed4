#pragma once
// A typed in-process bus: code anywhere announces a T with GlobalEvents<T>::Call and code
// anywhere hears it through GlobalEvents<T>::Happened, without either knowing the other. There is
// one bus per payload type, made on first use; a call with no subscriber does nothing.
//
//   auto heard = GlobalEvents<ResourcesChanged>::Happened([](const ResourcesChanged& e) { ... });
//   GlobalEvents<ResourcesChanged>::Call({...});
//
// The subscription is owned: keep it in the subscriber and it unsubscribes when it goes.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Core/Event.h"

namespace Common::GameEvents {

// What every bus has in common, so that the maintenance list can hold them all.
class GlobalEventsBase {
public:
  virtual ~GlobalEventsBase() = default;
  [[nodiscard]] virtual std::size_t HandlerCount() const = 0;
  // Drops every handler; their subscriptions then release nothing.
  virtual void Clear() = 0;
};

// Every bus that ever got a first subscriber, once each, in the order they got it.
class GlobalEventsMaitenance {
public:
  static void RegisterNewEventSystem(GlobalEventsBase* eventSystem);
  [[nodiscard]] static const std::vector<GlobalEventsBase*>& globalEvents() noexcept;
  // Clears the handlers of every listed bus (a fresh session; tests).
  static void ClearAll();
};

template <class T>
class GlobalEvents final : public GlobalEventsBase {
public:
  using Handler = std::function<void(const T&)>;

  [[nodiscard]] static GlobalEvents& EventSystemInstance() {
    static GlobalEvents instance;
    return instance;
  }

  // Subscribes to the bus for T; the returned handle unsubscribes when reset or destroyed.
  [[nodiscard]] static Engine::Subscription Happened(Handler handler) {
    GlobalEvents& bus = EventSystemInstance();
    if (bus.m_eventBackingDelegate.Count() == 0) GlobalEventsMaitenance::RegisterNewEventSystem(&bus);
    return bus.m_eventBackingDelegate.Subscribe(std::move(handler));
  }

  static void Call(const T& eventData) { EventSystemInstance().SafeCall(eventData); }

  void SafeCall(const T& eventData) {
    if (m_eventBackingDelegate.Count() > 0) m_eventBackingDelegate.Invoke(eventData);
  }

  [[nodiscard]] std::size_t HandlerCount() const override { return m_eventBackingDelegate.Count(); }
  void Clear() override { m_eventBackingDelegate.Clear(); }

private:
  GlobalEvents() = default;
  Engine::Event<const T&> m_eventBackingDelegate;
};

}  // namespace Common::GameEvents
