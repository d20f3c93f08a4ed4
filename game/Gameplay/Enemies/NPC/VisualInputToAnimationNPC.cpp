/*
 * Refines the parameter choice of VisualInputToAnimationDino for resource sources. The base still
 * runs the loop over what is seen; ParameterFor swaps in a name by resource type, and
 * ResetExtraParameters lowers the rock boolean at each reset.
 */
#include "game/Gameplay/Enemies/NPC/VisualInputToAnimationNPC.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Gathering/ResourceSource.h"
#include "game/Gameplay/Vision/VisualInputTypeToAnimation.h"

namespace Gameplay::Enemies::NPC {

void VisualInputToAnimationNPC::ResetExtraParameters() {
  // GatheringRocks can be raised without being the parameter of a rule, and then the base's loop
  // over the rules would not lower it.
  if (animator) animator->SetBool(GatheringRocksHash, false);
}

std::string VisualInputToAnimationNPC::ParameterFor(const Engine::Collider& collider,
                                                    const Vision::VisualInputTypeToAnimation& transition) const {
  if (transition.GetType() != Searching::SearchTargetType::SearchTargetResourceSource)
    return transition.GetAnimationParameter();
  // The collider may sit on a child of the source, so the parents are searched as well. With no
  // source found, the rule's own parameter is used.
  const auto* source = collider.gameObject()->GetComponentInParent<Gathering::ResourceSource>();
  if (!source) return transition.GetAnimationParameter();
  switch (source->resourceType) {
    case Common::ConstantsAndEnums::PickupType::Rock:
      return "GatheringRocks";
    case Common::ConstantsAndEnums::PickupType::Wood:
      return "GatheringWood";
    default:
      return transition.GetAnimationParameter();
  }
}

void VisualInputToAnimationNPC::Reflect(Engine::TypeBuilder<VisualInputToAnimationNPC>& t) {
  t.Base<VisualInputToAnimationDino>();
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::VisualInputToAnimationNPC, "VisualInputToAnimationNPC")
