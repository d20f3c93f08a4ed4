/*
 * Lists the loaded content once, gives each object and component a small type number, and lays the
 * templates' components end to end in one array. Checks then select by type number. Registered
 * checks share one such walk per validation run.
 */
#include "game/Infrastructure/AssetManagement/ContentWalk.h"

#include <utility>

#include "engine/Content/AssetDatabase.h"
#include "engine/Content/Validate.h"
#include "engine/Core/Transform.h"

namespace Infrastructure::AssetManagement {

ContentWalk::ContentWalk(Engine::AssetDatabase& database) : _db(database) {
  const std::vector<Engine::Object*> objects = _db.LoadAllFolder<Engine::Object>("");
  _objects.reserve(objects.size());
  // Starts with 0 and gains an end after each template, so templates of 3 and 2 components give 0,
  // 3, 5.
  _templateStart.push_back(0);
  for (Engine::Object* object : objects) {
    _objects.push_back({object, TypeId(*object)});
    if (auto* root = dynamic_cast<Engine::GameObject*>(object)) {
      _templates.push_back(root);
      Flatten(*root);
      _templateStart.push_back(_components.size());
    }
  }
}

std::uint32_t ContentWalk::TypeId(Engine::Object& object) {
  const std::type_info* type = &typeid(object);
  // Long runs of one type (a template's transforms, a folder of one kind): the last one first.
  if (_lastType < _types.size() && _types[_lastType] == type) return _lastType;
  // The new id is the size before insertion; both arrays below must grow together for it to index
  // either.
  auto [it, added] = _typeIds.try_emplace(type, static_cast<std::uint32_t>(_types.size()));
  if (added) {
    _types.push_back(type);
    _representatives.push_back(&object);
  }
  return _lastType = it->second;
}

// Parent before children, depth first; a destroyed component is skipped but its object's children
// are still visited.
void ContentWalk::Flatten(const Engine::GameObject& object) {
  for (const auto& component : object.components())
    if (!component->IsDestroyed()) _components.push_back({component.get(), TypeId(*component)});
  for (Engine::Transform* child : object.transform()->children()) Flatten(*child->gameObject());
}

namespace {

std::vector<GameContentCheck>& GameChecks() {
  // Built on first call, so checks can register from static initialisers in whatever order those
  // run.
  static std::vector<GameContentCheck> checks;
  return checks;
}

}  // namespace

void RegisterGameContentCheck(GameContentCheck check) {
  // The game's checks run as one, where the first of them registered, so they keep their order.
  if (GameChecks().empty())
    Engine::RegisterContentCheck([](Engine::AssetDatabase& database, std::vector<Engine::ContentError>& faults) {
      // Lives for this run only; a check must not keep a reference to it.
      const ContentWalk walk(database);
      for (const GameContentCheck& each : GameChecks()) each(walk, faults);
    });
  // Must follow the empty test above, or the engine would never receive the combined check.
  GameChecks().push_back(std::move(check));
}

}  // namespace Infrastructure::AssetManagement
