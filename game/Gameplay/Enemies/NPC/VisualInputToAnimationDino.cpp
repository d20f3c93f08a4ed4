/*
 * Rebuilds a set of animator booleans from what a creature sees. Each physics step first lowers
 * every rule's parameter and then lets ForEachSeenTransition call back for the perceived
 * colliders, raising the parameter that ParameterFor names. Derived classes adapt this through
 * ParameterFor and ResetExtraParameters, without touching the loop.
 */
#include "game/Gameplay/Enemies/NPC/VisualInputToAnimationDino.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Vision/SeenTransitions.h"
#include "game/Gameplay/Vision/Vision.h"
#include "game/Gameplay/Vision/VisualInputTypeToAnimation.h"

namespace Gameplay::Enemies::NPC {

void VisualInputToAnimationDino::Start() {
  // The buffer is sized once from the vision's limit. Without a vision it stays empty, and
  // FixedUpdate then raises nothing.
  if (vision) _perceivedObjects.assign(static_cast<std::size_t>(vision->GetSimultaneousPerceivedCount()), nullptr);
}

void VisualInputToAnimationDino::ResetParameters() {
  if (!animator) return;
  // Every rule is lowered before one is raised. When two rules share a parameter, lowering and
  // raising rule by rule would let an unseen one cancel a seen one.
  for (const auto& transition : transitions)
    if (transition) animator->SetBool(transition->GetAnimationParameter(), false);
  ResetExtraParameters();
}

void VisualInputToAnimationDino::FixedUpdate() {
  // Comes before the checks, so that booleans from the step before do not stay up when the vision
  // is gone.
  ResetParameters();
  if (!vision || !animator || _perceivedObjects.empty()) return;
  const Engine::Transform* origin = visionOrigin ? visionOrigin.Get() : transform();
  Vision::ForEachSeenTransition(
      *vision, *origin, transitions, _perceivedObjects,
      [&](const Engine::Collider& collider, const Vision::VisualInputTypeToAnimation& transition) {
        animator->SetBool(ParameterFor(collider, transition), true);
      });
}

void VisualInputToAnimationDino::OnDisable() {
  // No further step will lower them once the component is off, so what was last seen would keep
  // its animation going.
  ResetParameters();
}

std::string VisualInputToAnimationDino::ParameterFor(const Engine::Collider& /*collider*/,
                                                     const Vision::VisualInputTypeToAnimation& transition) const {
  return transition.GetAnimationParameter();
}

void VisualInputToAnimationDino::Reflect(Engine::TypeBuilder<VisualInputToAnimationDino>& t) {
  t.Base<Vision::AVisualToAnimation>()
      .Field("vision", &VisualInputToAnimationDino::vision)
      .Field("animator", &VisualInputToAnimationDino::animator)
      .Field("transitions", &VisualInputToAnimationDino::transitions)
      .Field("visionOrigin", &VisualInputToAnimationDino::visionOrigin);
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::VisualInputToAnimationDino, "VisualInputToAnimationDino")
