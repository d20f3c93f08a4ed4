#pragma once
// Process-wide access to the running game's container, for components created from templates.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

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

  // The two ways to reach a service of the running game, by the exact type it was registered under:
  // TryGet<T>() is null without a context or such a service (the caller copes and says so);
  // Require<T>() treats its absence as a programming error and throws std::logic_error naming
  // the missing type (the frame loop logs it with the callback it broke).
  template <class T>
  [[nodiscard]] static T* TryGet() {
    return _instance && _instance->ServiceContainer ? _instance->ServiceContainer->template Find<T>() : nullptr;
  }
  template <class T>
  [[nodiscard]] static T& Require() {
    if (T* service = TryGet<T>()) return *service;
    throw std::logic_error(MissingServiceMessage(typeid(T)));
  }

private:
  [[nodiscard]] static std::string MissingServiceMessage(const std::type_info& type);
  static inline std::unique_ptr<ServiceContext> _instance;
};

}  // namespace Infrastructure::Services
