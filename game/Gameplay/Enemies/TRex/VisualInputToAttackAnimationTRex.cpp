/*
 * Drives the attack animation from what the vision perceives. Start sizes a buffer for the
 * perceived objects; each physics step then clears the attack and scans the transitions, setting
 * it again for a match. The result is rebuilt every step, so no attack state is stored here.
 */
#include "game/Gameplay/Enemies/TRex/VisualInputToAttackAnimationTRex.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Animations/TRexAnimator.h"
#include "game/Gameplay/Vision/SeenTransitions.h"
#include "game/Gameplay/Vision/Vision.h"
#include "game/Gameplay/Vision/VisualInputTypeToAnimation.h"

namespace Gameplay::Enemies::TRex {

void VisualInputToAttackAnimationTRex::Start() {
  // Without a vision, or with a count of 0, the buffer stays empty and FixedUpdate ends after
  // StopAttacks.
  if (vision) _perceivedObjects.assign(static_cast<std::size_t>(vision->GetSimultaneousPerceivedCount()), nullptr);
}

void VisualInputToAttackAnimationTRex::StopAttacks() {
  if (!animator) return;
  // The entry's content is not used: each non-empty one leads to the same StopAttack call, and an
  // empty list to none.
  for (const auto& transition : transitions)
    if (transition) animator->StopAttack();
}

void VisualInputToAttackAnimationTRex::FixedUpdate() {
  // Has to come before the scan; after it, it would undo the PlayAttack of the same step.
  StopAttacks();
  if (!vision || !animator || _perceivedObjects.empty()) return;
  // Without a visionOrigin the scan starts from this object's own transform.
  const Engine::Transform* origin = visionOrigin ? visionOrigin.Get() : transform();
  Vision::ForEachSeenTransition(
      *vision, *origin, transitions, _perceivedObjects,
      [&](const Engine::Collider&, const Vision::VisualInputTypeToAnimation&) { animator->PlayAttack(); });
}

void VisualInputToAttackAnimationTRex::OnDisable() {
  StopAttacks();
}

void VisualInputToAttackAnimationTRex::Reflect(Engine::TypeBuilder<VisualInputToAttackAnimationTRex>& t) {
  t.Base<Vision::AVisualToAnimation>()
      .Field("vision", &VisualInputToAttackAnimationTRex::vision)
      .Field("animator", &VisualInputToAttackAnimationTRex::animator)
      .Field("transitions", &VisualInputToAttackAnimationTRex::transitions)
      .Field("visionOrigin", &VisualInputToAttackAnimationTRex::visionOrigin);
}

}  // namespace Gameplay::Enemies::TRex

ENGINE_REGISTER_TYPE(Gameplay::Enemies::TRex::VisualInputToAttackAnimationTRex, "VisualInputToAttackAnimationTRex")
