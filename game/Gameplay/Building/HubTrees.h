#pragma once
// Hub trees that bend aside while a friendly T-Rex (tag "Friend/T-Rex") walks through their
// trigger and straighten when it has gone: one blend from each tree's start rotation to its
// target rotation, moved at `speed` (bending) or `backSpeed` (straightening) per second.
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class Collider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Building {

class HubTrees final : public Engine::Behaviour {
public:
  struct Tree {
    Engine::Ref<Engine::Transform> transform;
    glm::quat start{1.0f, 0.0f, 0.0f, 0.0f};   // taken from the tree when created
    glm::quat target{1.0f, 0.0f, 0.0f, 0.0f};  // the fully bent local rotation

    static void Reflect(Engine::TypeBuilder<Tree>& t);
  };

  std::vector<Tree> trees;
  float speed = 1.0f;
  float backSpeed = 1.0f;

  void ResetColliders() { _dinoColliders = 0; }
  // 0 upright, 1 fully bent.
  [[nodiscard]] float Bend() const noexcept { return _current; }
  [[nodiscard]] int DinoColliders() const noexcept { return _dinoColliders; }

  static void Reflect(Engine::TypeBuilder<HubTrees>& t);

protected:
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

private:
  float _current = 0.0f;
  float _previous = 0.0f;
  int _dinoColliders = 0;
};

}  // namespace Gameplay::Building
