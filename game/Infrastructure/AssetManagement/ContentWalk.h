#pragma once
// What the game's content checks look at, gathered in one pass over the loaded content and handed
// to every check: each check used to list the whole content folder again and walk every template
// once per component type it needs, casting each component on the way.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Content/ContentError.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"

namespace Engine {
class AssetDatabase;
}

namespace Infrastructure::AssetManagement {

class ContentWalk {
public:
  // Loads everything under the content root (as `LoadAllFolder("")` does) and flattens each
  // template's components in the order `GetComponentsInChildren(true)` visits them.
  explicit ContentWalk(Engine::AssetDatabase& database);

  [[nodiscard]] Engine::AssetDatabase& database() const noexcept { return _db; }

  // The same list as `LoadAllFolder<T>("")`, for a data-asset type T.
  template <class T>
  [[nodiscard]] std::vector<T*> All() const {
    static_assert(!std::is_base_of_v<Engine::Component, T> && !std::is_same_v<T, Engine::GameObject>);
    const std::vector<char> matches = Matches<T>();
    std::vector<T*> found;
    for (const Item& item : _objects)
      if (matches[item.type]) found.push_back(dynamic_cast<T*>(item.object));
    return found;
  }

  // Every template's root, as `LoadAllFolder<GameObject>("")` lists them.
  [[nodiscard]] const std::vector<Engine::GameObject*>& Templates() const noexcept { return _templates; }

  // The same list as `Templates()[index]->GetComponentsInChildren<T>(true)`.
  template <class T>
  [[nodiscard]] std::vector<T*> InTemplate(std::size_t index, const std::vector<char>& matches) const {
    std::vector<T*> found;
    for (std::size_t i = _templateStart[index]; i < _templateStart[index + 1]; ++i)
      if (matches[_components[i].type]) found.push_back(dynamic_cast<T*>(_components[i].object));
    return found;
  }

  // For each distinct dynamic type met, whether it is a T: one cast per type instead of one per
  // object. Compute once per check and pass to `InTemplate` for every template.
  template <class T>
  [[nodiscard]] std::vector<char> Matches() const {
    std::vector<char> matches(_representatives.size());
    for (std::size_t i = 0; i < matches.size(); ++i) matches[i] = dynamic_cast<T*>(_representatives[i]) != nullptr;
    return matches;
  }

private:
  struct Item {
    Engine::Object* object;
    std::uint32_t type;  // index into _representatives
  };
  std::uint32_t TypeId(Engine::Object& object);
  void Flatten(const Engine::GameObject& object);

  Engine::AssetDatabase& _db;
  std::vector<Item> _objects;
  std::vector<Engine::GameObject*> _templates;
  std::vector<Item> _components;
  std::vector<std::size_t> _templateStart;  // template i's components are [start[i], start[i + 1])
  std::vector<const std::type_info*> _types;
  std::unordered_map<const std::type_info*, std::uint32_t> _typeIds;
  std::uint32_t _lastType = 0;
  std::vector<Engine::Object*> _representatives;  // one object of each distinct dynamic type
};

// A game content check: it runs with every other game check, in the order they registered, over
// one shared walk of the content.
using GameContentCheck = std::function<void(const ContentWalk& walk, std::vector<Engine::ContentError>& faults)>;
void RegisterGameContentCheck(GameContentCheck check);

}  // namespace Infrastructure::AssetManagement
