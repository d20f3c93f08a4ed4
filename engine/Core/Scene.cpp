/*
 * Keeps a scene's objects in two lists: an owning one in no set order, where each object stores
 * its own slot, and the roots in sibling order. Adopt fills only the owning list, while Release
 * takes an object out of both and hands ownership to the caller.
 */
#include "engine/Core/Scene.h"

#include <algorithm>
#include <iterator>

#include "engine/Core/GameObject.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex, bool live)
    : _name(std::move(name)), _buildIndex(buildIndex), _live(live) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  roots.reserve(_roots.size());
  for (Transform* t : _roots) roots.push_back(t->gameObject());
  return roots;
}

GameObject* Scene::Find(std::string_view name, bool deep) const {
  // Roots are compared first, so a matching root wins over a descendant of an earlier root.
  for (Transform* t : _roots)
    if (t->gameObject()->name() == name) return t->gameObject();
  if (!deep) return nullptr;
  // Breadth by root: search each root's subtree in order.
  std::vector<Transform*> stack;
  // Pushed in reverse so that the first root is popped first; children follow the same rule, which
  // gives a depth-first walk in sibling order.
  for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->gameObject()->name() == name) return t->gameObject();
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->_scene = this;
  object->_inTemplate = !_live;
  object->_sceneSlot = _objects.size();
  _objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  // Each object knows its slot: removal is a swap with the last one, whatever the scene's size.
  const std::size_t slot = object->_sceneSlot;
  if (object->_scene != this || slot >= _objects.size() || _objects[slot].get() != object) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(_objects[slot]);
  // Releasing slot 1 of 4 moves the object in slot 3 there and corrects its stored slot. The last
  // object needs no move.
  if (slot + 1 != _objects.size()) {
    _objects[slot] = std::move(_objects.back());
    _objects[slot]->_sceneSlot = slot;
  }
  _objects.pop_back();
  if (!object->transform()->parent()) RemoveRoot(object->transform());
  return owned;
}

void Scene::RemoveRoot(Transform* root) noexcept {
  const auto found = std::find(_roots.rbegin(), _roots.rend(), root);
  // A reverse iterator's base lies one past its element, so stepping once more gives a forward
  // iterator to the root itself.
  if (found != _roots.rend()) _roots.erase(std::next(found).base());
}

}  // namespace Engine
