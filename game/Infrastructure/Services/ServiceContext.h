#pragma once
// Process-wide access to the running game's container, for components created from templates.
#include <memory>

#include "game/Infrastructure/Services/ServiceContainer.h"

namespace Infrastructure::Services {

class ServiceContext {
public:
  // Null until the first Initialize.
  [[nodiscard]] static ServiceContext* Instance() noexcept { return _instance.get(); }
  // The first container stays global; later calls do nothing.
  static void Initialize(std::shared_ptr<Services::ServiceContainer> serviceContainer);
  // Forgets the context, for a new game session in the same process (tests, tools).
  static void Reset() noexcept { _instance.reset(); }

  std::shared_ptr<::Infrastructure::Services::ServiceContainer> ServiceContainer;

  // The running game's service under exactly T; null without a context or such a service.
  template <class T>
  [[nodiscard]] static T* Find() {
    return _instance && _instance->ServiceContainer ? _instance->ServiceContainer->template Find<T>() : nullptr;
  }

private:
  static inline std::unique_ptr<ServiceContext> _instance;
};

}  // namespace Infrastructure::Services
