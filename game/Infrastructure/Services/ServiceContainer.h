#pragma once
// Services keyed by their interface type. One object per interface; the container keeps every
// registered object alive for the life of the game.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/Infrastructure/Services/IService.h"

namespace Infrastructure::Services {

class ServiceContainer {
public:
  // The object stored under exactly T. Asking for a type never registered is a programming
  // error: it throws std::out_of_range, which nothing catches.
  template <class T>
  [[nodiscard]] T* GetService() const {
    auto it = services.find(std::type_index(typeid(T)));
    if (it == services.end()) throw std::out_of_range(std::string("service not registered: ") + typeid(T).name());
    return static_cast<T*>(it->second.pointer);
  }
  // The object stored under exactly T, or null when T was never registered.
  template <class T>
  [[nodiscard]] T* Find() const {
    auto it = services.find(std::type_index(typeid(T)));
    return it == services.end() ? nullptr : static_cast<T*>(it->second.pointer);
  }
  template <class T>
  [[nodiscard]] bool Contains() const {
    return services.contains(std::type_index(typeid(T)));
  }
  [[nodiscard]] std::size_t Count() const noexcept { return services.size(); }
  // Interface types in registration order.
  [[nodiscard]] const std::vector<std::type_index>& Order() const noexcept { return _order; }

  struct Entry {
    void* pointer;                    // the object as T*
    std::shared_ptr<void> ownership;  // keeps it alive
  };
  std::unordered_map<std::type_index, Entry> services;

private:
  friend class ServiceRegistrator;
  std::vector<std::type_index> _order;
};

}  // namespace Infrastructure::Services
