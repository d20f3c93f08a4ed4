/*
 * Divides the agent's current speed by the full speed each frame and hands the fraction to the
 * animator, doing nothing until both references are set.
 */
#include "game/Gameplay/Animations/TRexSpeedAnimationNotifier.h"

#include <glm/geometric.hpp>

#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Animations/TRexAnimator.h"

namespace Gameplay::Animations {

void TRexSpeedAnimationNotifier::Update() {
  if (!animator || !navMeshAgent) return;
  const float full = fullSpeed.Value();
  // An agent moving at 1.5 with a full speed of 3 gives 0.5; a full speed of zero or less gives 0
  // instead of a division by zero.
  animator->Move(full > 0.0f ? glm::length(navMeshAgent->velocity()) / full : 0.0f);
}

void TRexSpeedAnimationNotifier::Reflect(Engine::TypeBuilder<TRexSpeedAnimationNotifier>& t) {
  t.Base<Engine::Behaviour>()
      .Field("animator", &TRexSpeedAnimationNotifier::animator)
      .Field("navMeshAgent", &TRexSpeedAnimationNotifier::navMeshAgent)
      .Field("fullSpeed", &TRexSpeedAnimationNotifier::fullSpeed);
}

}  // namespace Gameplay::Animations

ENGINE_REGISTER_TYPE(Gameplay::Animations::TRexSpeedAnimationNotifier, "TRexSpeedAnimationNotifier")
