/*
 * Builds game objects, hands them to their scene and keeps each one's cached active state in step
 * with its own flag, its parent and its scene. SetActive and Reparent both end in RefreshActive,
 * which runs the lifecycle callbacks and then descends to the children. Attach does the waking for
 * a component added to an object that is already active. Callbacks may change the object midway,
 * so its state is read again after Awake.
 */
#include "engine/Core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Deactivations.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/World.h"

namespace Engine {

GameObject::GameObject(std::string name) {
  SetName(std::move(name));
  auto transform = std::make_unique<Transform>();
  _transform = transform.get();
  transform->_gameObject = this;
  // Pushed directly because Attach refuses a Transform; being first here is what puts it at the
  // front of components().
  _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
  if (!scene) {
    World* world = World::Current();
    if (!world) throw std::logic_error("GameObject::Create: no current world");
    scene = world->activeScene();
  }
  // The constructor is private, which std::make_unique could not reach.
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = owned.get();
  scene->Adopt(std::move(owned));
  scene->_roots.push_back(raw->_transform);
  // Set without RefreshActive: the new object has only its transform, so there is no behaviour to
  // wake.
  raw->_activeInHierarchy = scene->IsLive();
  return raw;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    // The previous layer stays in place after a rejected value.
    Log::Error("GameObject::SetLayer: layer " + std::to_string(layer) + " is outside 0..31 on " + name());
    return;
  }
  _layer = layer;
}

void GameObject::SetActive(bool value) {
  _activeSelf = value;
  // A root has no parent to ask, so it counts as having an active one; RefreshActive still
  // requires a live scene.
  RefreshActive(_transform->_parent ? _transform->_parent->gameObject()->_activeInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = !_constructing && _activeSelf && parentActive && _scene && _scene->IsLive() && !_destroying;
  // An unchanged state ends the descent. A child switched off by its own flag stays inactive when
  // its parent wakes, so nothing below it is visited.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  if (!now) detail::CountDeactivation(this);
  World* world = World::Current();
  if (now) {
    // Index loop: a callback may add components.
    for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
      auto* b = AsBehaviour(_components[i].get());
      if (!b || b->IsDestroyed()) continue;
      if (!b->_awoken) {
        // Set before the call, so that a nested activation from inside Awake does not wake the
        // behaviour twice.
        b->_awoken = true;
        b->Awake();
      }
      // Awake may have disabled the behaviour or deactivated the object. It may also have toggled
      // the object off and on, in which case the nested pass has already enabled this behaviour.
      if (b->_enabled && _activeInHierarchy && !b->_onEnableCalled && !b->IsDestroyed()) world->OnBehaviourEnabled(*b);
    }
  } else {
    for (std::size_t i = 0; i < _components.size(); ++i) {
      auto* b = AsBehaviour(_components[i].get());
      if (!b) continue;
      if (b->_onEnableCalled) world->OnBehaviourDisabled(*b);
      // Tested apart from OnDisable: a behaviour disabled earlier can still have routines running,
      // and they must end with the object's activity.
      if (b->_routineCount > 0) world->StopRoutinesOf(*b);
    }
  }
  // Children see the state as it is after this object's callbacks.
  for (std::size_t i = 0; i < _transform->_children.size(); ++i)
    _transform->_children[i]->gameObject()->RefreshActive(_activeInHierarchy);
}

void GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
  const Component& added = *component;
  if (typeid(added) == typeid(Transform))  // Transform is final
    throw std::logic_error("GameObject::AddComponent: an object has exactly one Transform");
  Component* raw = component.get();
  raw->_gameObject = this;
  if (type) raw->_type = type;
  _components.push_back(std::move(component));
  if (auto* b = AsBehaviour(raw); b && _activeInHierarchy) {
    b->_awoken = true;
    b->Awake();
    if (b->_enabled && _activeInHierarchy && !b->IsDestroyed()) World::Current()->OnBehaviourEnabled(*b);
  }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
  Component* raw = component.get();
  Attach(std::move(component), type);
  return raw;
}

void GameObject::RemoveComponent(Component* component) {
  auto it = std::find_if(_components.begin(), _components.end(), [&](auto& c) { return c.get() == component; });
  if (it == _components.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  _components.erase(it);
  // The component has already left the list, so lookups on this object no longer find it. Without
  // a current world it is destroyed on return.
  if (World* world = World::Current()) world->Keep(std::move(owned));
}

void GameObject::Reparent(GameObject* newParent) {
  Transform* t = _transform;
  if (t->_parent)
    std::erase(t->_parent->_children, t);
  else if (_scene)
    _scene->RemoveRoot(t);
  if (newParent) {
    if (newParent->_scene != _scene) MoveToScene(newParent->_scene);
    t->_parent = newParent->_transform;
    newParent->_transform->_children.push_back(t);
  } else {
    t->_parent = nullptr;
    _scene->_roots.push_back(t);
  }
  // Runs after the links are updated, because the result depends on the new parent: moving under
  // an inactive one disables the whole subtree.
  RefreshActive(t->_parent ? t->_parent->gameObject()->_activeInHierarchy : true);
}

void GameObject::MoveToScene(Scene* scene) {
  if (_scene == scene) return;
  const bool wasRoot = _transform->_parent == nullptr;
  auto owned = _scene->Release(this);
  scene->Adopt(std::move(owned));
  if (wasRoot) scene->_roots.push_back(_transform);
  // Children have a parent, so they change owner without being added to the scene's roots.
  for (Transform* child : _transform->_children) child->gameObject()->MoveToScene(scene);
}

}  // namespace Engine
