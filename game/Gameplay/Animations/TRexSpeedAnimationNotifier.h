#pragma once
// Feeds the T-Rex's walking speed to its animator every frame, as a fraction of its full speed.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class NavMeshAgent;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Animations {

class TRexAnimator;

class TRexSpeedAnimationNotifier final : public Engine::Behaviour {
public:
  Engine::Ref<TRexAnimator> animator;
  Engine::Ref<Engine::NavMeshAgent> navMeshAgent;
  Common::DataStructures::NumberVariables::FloatReference fullSpeed;

  static void Reflect(Engine::TypeBuilder<TRexSpeedAnimationNotifier>& t);

protected:
  void Update() override;
};

}  // namespace Gameplay::Animations
