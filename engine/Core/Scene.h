#pragma once
// A scene owns its objects. A "live" scene runs its objects; the template store is a scene that
// never runs, so templates never wake.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

class Scene {
public:
  Scene(std::string name, int buildIndex, bool live);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const std::string& name() const noexcept { return _name; }
  [[nodiscard]] int buildIndex() const noexcept { return _buildIndex; }
  [[nodiscard]] bool IsLive() const noexcept { return _live; }
  [[nodiscard]] bool isLoaded() const noexcept { return _loaded; }

  [[nodiscard]] const std::vector<Transform*>& RootTransforms() const noexcept { return _roots; }
  [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
  [[nodiscard]] std::size_t ObjectCount() const noexcept { return _objects.size(); }
  // First root object (or descendant when `deep`) with that name; null when absent.
  [[nodiscard]] GameObject* Find(std::string_view name, bool deep = true) const;

private:
  friend class GameObject;
  friend class Transform;
  friend class World;
  friend struct CopyBuilder;
  friend class SceneManager;
  std::vector<Transform*>& MutableRoots() noexcept { return _roots; }
  // Takes a root out of the sibling order. Searched from the end: the root leaving is nearly
  // always the object just created, and a scene of templates has hundreds of roots.
  void RemoveRoot(Transform* root) noexcept;
  void Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);

  std::string _name;
  int _buildIndex;
  bool _live;
  bool _loaded = true;
  std::vector<std::unique_ptr<GameObject>> _objects;  // every object, unordered
  std::vector<Transform*> _roots;                     // root objects in sibling order
};

}  // namespace Engine
