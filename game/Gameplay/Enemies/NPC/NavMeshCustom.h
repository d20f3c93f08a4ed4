#pragma once
// A walking boolean (default "isWalking") on the animator, up while the agent moves.
#include <string>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::NPC {

class NavMeshSpeedAnimationNotifier;

class NavMeshCustom final : public Engine::Behaviour {
public:
  std::string anim = "isWalking";

  // Moves the walking state to another boolean.
  void SetAnim(const std::string& value);
  [[nodiscard]] bool Moving() const noexcept { return _moving; }

  static void Reflect(Engine::TypeBuilder<NavMeshCustom>& t);

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void SetMoving(bool moving);

  int _animHash = 0;
  Engine::Ref<Engine::Animator> _animator;
  Engine::Ref<NavMeshSpeedAnimationNotifier> _animationNotifier;
  bool _moving = false;
  Engine::Subscription _start;
  Engine::Subscription _end;
};

}  // namespace Gameplay::Enemies::NPC
