#pragma once
#include <algorithm>
#include <memory>

#include "game/Infrastructure/Services/ServiceContainer.h"

namespace Infrastructure::Services {

class ServiceRegistrator {
public:
  explicit ServiceRegistrator(ServiceContainer& container) : _serviceContainer(container) {}

  // Stores the object under T unless T already has an entry: the first registration wins and a
  // second one is ignored without a message.
  template <class T, class Impl>
  requires std::is_convertible_v<Impl*, T*>
  void RegisterSingle(std::shared_ptr<Impl> implementation) {
    const std::type_index key(typeid(T));
    if (_serviceContainer.services.contains(key)) return;
    T* asInterface = implementation.get();
    _serviceContainer.services.emplace(key, ServiceContainer::Entry{asInterface, std::move(implementation)});
    _serviceContainer._order.push_back(key);
  }

  template <class T>
  void UnregisterSingle() {
    const std::type_index key(typeid(T));
    _serviceContainer.services.erase(key);
    std::erase(_serviceContainer._order, key);
  }

private:
  ServiceContainer& _serviceContainer;
};

}  // namespace Infrastructure::Services
