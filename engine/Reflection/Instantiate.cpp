/*
 * Copies an object tree in separate passes, because components can refer to objects that come
 * later in the tree. CopyTree first creates the objects and empty components and records each
 * original with its copy in the CloneContext. Run then seals that map, clones the fields so that
 * references resolve through it, places the root, and only then lets the copy become active.
 */
#include "engine/Reflection/Instantiate.h"

#include <stdexcept>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

// State of a single copy. A new builder is made for each call, so an Instantiate made while a copy
// wakes has its own map and pairs.
struct CopyBuilder {
  CloneContext ctx;
  std::vector<std::pair<const Component*, Component*>> pairs;
  Scene* scene = nullptr;

  GameObject* Run(const GameObject& original, const InstantiateParams& params);

  GameObject* CopyTree(const GameObject& original, GameObject* parentCopy) {
    GameObject* copy = GameObject::Create(original.name(), scene);
    copy->_constructing = parentCopy == nullptr;  // only the root holds the copy asleep
    copy->_activeInHierarchy = false;
    copy->_activeSelf = original.activeSelf();
    copy->_tag = original.tag();
    copy->_layer = original.layer();
    if (parentCopy) {
      // A child must leave the scene's root list before it is linked. Both sides of the link are
      // set here, and push_back keeps the original's child order.
      scene->RemoveRoot(copy->_transform);
      copy->_transform->_parent = parentCopy->_transform;
      parentCopy->_transform->_children.push_back(copy->_transform);
    }
    Transform* t = copy->_transform;
    const Transform* ot = original.transform();
    t->_localPosition = ot->localPosition();
    t->_localRotation = ot->localRotation();
    t->_localScale = ot->localScale();
    ctx.Add(&original, copy);
    ctx.Add(ot, t);
    for (const auto& component : original.components()) {
      // The Transform comes with the new GameObject and was filled in above; creating another
      // would give the copy two.
      if (component.get() == ot || component->IsDestroyed()) continue;
      const TypeInfo* type = TypeRegistry::Instance().TypeOf(*component);
      if (!type || !type->CanCreate()) {
        const Component& unregistered = *component;
        Log::Error("Instantiate: component " + std::string(typeid(unregistered).name()) + " on " + original.name() +
                   " is not a registered type and was not copied");
        continue;
      }
      std::unique_ptr<Object> made = type->Create();
      auto* made_component =
          type->IsComponent() ? static_cast<Component*>(made.get()) : dynamic_cast<Component*>(made.get());
      // A made object that is not a Component is still owned by `made` and is freed here;
      // ownership is released only after the cast has succeeded.
      if (!made_component) continue;
      made.release();
      copy->Attach(std::unique_ptr<Component>(made_component), type);
      ctx.Add(component.get(), made_component);
      pairs.emplace_back(component.get(), made_component);
    }
    for (Transform* child : ot->children()) CopyTree(*child->gameObject(), copy);
    return copy;
  }
};

GameObject* CopyBuilder::Run(const GameObject& original, const InstantiateParams& params) {
  CopyBuilder& builder = *this;
  World* world = World::Current();
  if (!world) throw std::logic_error("Instantiate: no current world");
  builder.scene = params.scene    ? params.scene
                  : params.parent ? params.parent->gameObject()->scene()
                                  : world->activeScene();
  GameObject* root = builder.CopyTree(original, nullptr);
  root->SetName(original.name() + "(Clone)");
  builder.ctx.Seal();
  // Needs the complete map: a field on the root may refer to a component of its last child, which
  // did not exist when the root was copied.
  for (auto& [from, to] : builder.pairs) {
    const TypeInfo* type = to->Type();
    // Both pointers are converted to Object* before they become void*, because the type is lost
    // there and field addresses are worked out from it.
    type->CloneFields(static_cast<Object*>(to), static_cast<const Object*>(from), builder.ctx);
  }
  // Place the root.
  const Transform* ot = original.transform();
  Transform* t = root->transform();
  const glm::vec3 worldPos = ot->position();
  const glm::quat worldRot = ot->rotation();
  if (params.parent) {
    scene->RemoveRoot(t);
    t->_parent = params.parent;
    params.parent->_children.push_back(t);
  }
  if (params.hasPose) {
    t->SetPosition(params.position);
    t->SetRotation(params.rotation);
  } else if (!params.parent || params.worldPositionStays) {
    t->SetPosition(worldPos);
    t->SetRotation(worldRot);
  }
  // Wake the copy.
  root->_constructing = false;
  // Under an inactive parent the copy stays inactive until that parent is activated.
  root->RefreshActive(params.parent ? params.parent->gameObject()->activeInHierarchy() : true);
  return root;
}

GameObject* InstantiateObject(const GameObject& original, const InstantiateParams& params) {
  CopyBuilder builder;
  return builder.Run(original, params);
}

Component* InstantiateComponent(const Component& original, const InstantiateParams& params, GameObject** copyRoot) {
  CopyBuilder builder;
  GameObject* root = builder.Run(*original.gameObject(), params);
  if (copyRoot) *copyRoot = root;
  // Uses the builder's map after Run, which is why this does not go through InstantiateObject.
  return dynamic_cast<Component*>(builder.ctx.Remap(const_cast<Component*>(&original)));
}

}  // namespace Engine
