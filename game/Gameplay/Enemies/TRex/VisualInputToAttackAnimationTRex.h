#pragma once
// The T-Rex's bite eyes: every physics step "isAttacking" goes down, then up again while its cone
// sees a target of one of its transitions. Disabled, it stays down.
#include <vector>

#include "engine/Core/Object.h"
#include "game/Gameplay/Vision/AVisualToAnimation.h"

namespace Engine {
class Collider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Animations {
class TRexAnimator;
}
namespace Gameplay::Vision {
class Vision;
class VisualInputTypeToAnimation;
}  // namespace Gameplay::Vision

namespace Gameplay::Enemies::TRex {

class VisualInputToAttackAnimationTRex final : public Vision::AVisualToAnimation {
public:
  Engine::Ref<Vision::Vision> vision;
  Engine::Ref<Animations::TRexAnimator> animator;
  std::vector<Engine::Ref<Vision::VisualInputTypeToAnimation>> transitions;
  Engine::Ref<Engine::Transform> visionOrigin;

  static void Reflect(Engine::TypeBuilder<VisualInputToAttackAnimationTRex>& t);

protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

private:
  void StopAttacks();
  std::vector<Engine::Collider*> _perceivedObjects;
};

}  // namespace Gameplay::Enemies::TRex
