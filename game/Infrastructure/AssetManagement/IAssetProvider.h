#pragma once
// Creates copies of content templates and hands out data assets. Every form takes either the
// template's content path ("Prefabs/Player/Player") or the template itself (a reference held by
// the catalogue). A path that does not load, or a template without the asked component, is logged
// as an error naming it and gives null; nothing is copied then.
//
// A spawn transform is passed by reference and a parent by pointer, so the two forms that take a
// transform stay distinct: Instantiate(path, *spawnPoint) places the copy, Instantiate(path,
// parent) nests it.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Content/AssetDatabase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Instantiate.h"
#include "game/Infrastructure/Services/IService.h"

namespace Infrastructure::AssetManagement {

class IAssetProvider : public virtual Services::IService {
public:
  // ---- what an implementation provides
  // The template's root at `path`; null (logged) when it does not load or is not a template.
  [[nodiscard]] virtual Engine::GameObject* LoadTemplate(std::string_view path) = 0;
  // A copy of the template placed as `params` say.
  [[nodiscard]] virtual Engine::GameObject* Copy(const Engine::GameObject& prefab,
                                                 const Engine::InstantiateParams& params) = 0;
  // The asset at `path`; null (logged) when it does not load.
  [[nodiscard]] virtual Engine::Object* LoadAsset(std::string_view path) = 0;
  // Every asset in the resource folder and below, sorted by path.
  [[nodiscard]] virtual std::vector<Engine::Object*> LoadAssetsInFolder(std::string_view directoryPath) = 0;

  // ---- copies from a content path
  template <class T = Engine::GameObject>
  T* Instantiate(std::string_view path) {
    return FromPath<T>(path, {});
  }
  template <class T = Engine::GameObject>
  T* Instantiate(std::string_view path, glm::vec3 spawnPoint) {
    return FromPath<T>(path, At(spawnPoint, nullptr));
  }
  template <class T = Engine::GameObject>
  T* Instantiate(std::string_view path, const Engine::Transform& spawnTransform) {
    return FromPath<T>(path, At(spawnTransform, nullptr));
  }
  template <class T = Engine::GameObject>
  T* Instantiate(std::string_view path, Engine::Transform* parent) {
    return FromPath<T>(path, Under(parent));
  }
  template <class T = Engine::GameObject>
  T* Instantiate(std::string_view path, const Engine::Transform& spawnTransform, Engine::Transform* parent) {
    return FromPath<T>(path, At(spawnTransform, parent));
  }
  template <class T = Engine::GameObject>
  T* Instantiate(std::string_view path, glm::vec3 spawnPoint, Engine::Transform* parent) {
    return FromPath<T>(path, At(spawnPoint, parent));
  }

  // ---- copies of a referenced template
  template <class T = Engine::GameObject>
  T* Instantiate(const Engine::GameObject& prefab) {
    return FromTemplate<T>(prefab, {});
  }
  template <class T = Engine::GameObject>
  T* Instantiate(const Engine::GameObject& prefab, glm::vec3 spawnPoint) {
    return FromTemplate<T>(prefab, At(spawnPoint, nullptr));
  }
  template <class T = Engine::GameObject>
  T* Instantiate(const Engine::GameObject& prefab, const Engine::Transform& spawnTransform) {
    return FromTemplate<T>(prefab, At(spawnTransform, nullptr));
  }
  template <class T = Engine::GameObject>
  T* Instantiate(const Engine::GameObject& prefab, Engine::Transform* parent) {
    return FromTemplate<T>(prefab, Under(parent));
  }
  template <class T = Engine::GameObject>
  T* Instantiate(const Engine::GameObject& prefab, const Engine::Transform& spawnTransform, Engine::Transform* parent) {
    return FromTemplate<T>(prefab, At(spawnTransform, parent));
  }
  template <class T = Engine::GameObject>
  T* Instantiate(const Engine::GameObject& prefab, glm::vec3 spawnPoint, Engine::Transform* parent) {
    return FromTemplate<T>(prefab, At(spawnPoint, parent));
  }

  // ---- data assets
  // A data asset, a template's root (GameObject) or a template root's component.
  template <class T>
  T* Load(std::string_view path) {
    Engine::Object* asset = LoadAsset(path);
    if (!asset) return nullptr;
    T* typed = Pick<T>(asset);
    if (!typed) Engine::Log::Error(WrongType<T>(path));
    return typed;
  }
  // A referenced asset is already loaded.
  template <class T>
  T* Load(T* asset) const noexcept {
    return asset;
  }
  template <class T>
  std::vector<T*> LoadAllFolder(std::string_view directoryPath) {
    std::vector<T*> found;
    for (Engine::Object* asset : LoadAssetsInFolder(directoryPath))
      if (T* typed = Pick<T>(asset)) found.push_back(typed);
    return found;
  }

private:
  static Engine::InstantiateParams Under(Engine::Transform* parent) {
    Engine::InstantiateParams p;
    p.parent = parent;
    return p;
  }
  static Engine::InstantiateParams At(glm::vec3 position, Engine::Transform* parent) {
    Engine::InstantiateParams p;
    p.parent = parent;
    p.hasPose = true;
    p.position = position;  // rotation stays identity
    return p;
  }
  static Engine::InstantiateParams At(const Engine::Transform& spawn, Engine::Transform* parent) {
    Engine::InstantiateParams p = At(spawn.position(), parent);
    p.rotation = spawn.rotation();
    return p;
  }

  template <class T>
  static T* Pick(Engine::Object* object) {
    if constexpr (std::is_same_v<T, Engine::GameObject>) {
      return dynamic_cast<Engine::GameObject*>(object);
    } else if constexpr (std::is_base_of_v<Engine::Component, T>) {
      if (auto* go = dynamic_cast<Engine::GameObject*>(object)) return go->GetComponent<T>();
      return dynamic_cast<T*>(object);
    } else {
      return dynamic_cast<T*>(object);
    }
  }
  template <class T>
  static std::string WrongType(std::string_view what) {
    return "Asset \"" + std::string(what) + "\" is not a " + Engine::detail::ReferenceTargetName(typeid(T));
  }

  template <class T>
  T* FromPath(std::string_view path, const Engine::InstantiateParams& params) {
    Engine::GameObject* prefab = LoadTemplate(path);
    if (!prefab) return nullptr;
    return Spawn<T>(*prefab, params, path);
  }
  template <class T>
  T* FromTemplate(const Engine::GameObject& prefab, const Engine::InstantiateParams& params) {
    return Spawn<T>(prefab, params, prefab.name());
  }
  template <class T>
  T* Spawn(const Engine::GameObject& prefab, const Engine::InstantiateParams& params, std::string_view what) {
    if constexpr (std::is_same_v<T, Engine::GameObject>) {
      return Copy(prefab, params);
    } else {
      static_assert(std::is_base_of_v<Engine::Component, T>, "copies are GameObjects or their components");
      // Checked on the template so that a wrong request leaves no stray copy in the scene.
      if (!prefab.GetComponent<T>()) {
        Engine::Log::Error(WrongType<T>(what));
        return nullptr;
      }
      Engine::GameObject* copy = Copy(prefab, params);
      return copy ? copy->GetComponent<T>() : nullptr;
    }
  }
};

}  // namespace Infrastructure::AssetManagement
