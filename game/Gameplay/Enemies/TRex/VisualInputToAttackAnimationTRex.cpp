#include "game/Gameplay/Enemies/TRex/VisualInputToAttackAnimationTRex.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Animations/TRexAnimator.h"
#include "game/Gameplay/Searching/ISearchable.h"
#include "game/Gameplay/Vision/Vision.h"
#include "game/Gameplay/Vision/VisualInputTypeToAnimation.h"

namespace Gameplay::Enemies::TRex {

void VisualInputToAttackAnimationTRex::Start() {
  if (vision) _perceivedObjects.assign(static_cast<std::size_t>(vision->GetSimultaneousPerceivedCount()), nullptr);
}

void VisualInputToAttackAnimationTRex::StopAttacks() {
  if (!animator) return;
  for (const auto& transition : transitions)
    if (transition) animator->StopAttack();
}

void VisualInputToAttackAnimationTRex::FixedUpdate() {
  int mask = 0;
  for (const auto& transition : transitions)
    if (transition) mask |= static_cast<int>(transition->GetLayer());
  StopAttacks();
  if (!vision || !animator || _perceivedObjects.empty()) return;
  const Engine::Transform* origin = visionOrigin ? visionOrigin.Get() : transform();
  const int count = vision->GetPerceivedObjects(origin->position(), origin->forward(), mask, _perceivedObjects);
  for (int i = 0; i < count; ++i) {
    Engine::Collider* collider = _perceivedObjects[static_cast<std::size_t>(i)];
    _perceivedObjects[static_cast<std::size_t>(i)] = nullptr;
    if (!collider) continue;
    for (const auto& transition : transitions)
      if (transition && Searching::HasSearchTarget(*collider->gameObject(), transition->GetType()))
        animator->PlayAttack();
  }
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
