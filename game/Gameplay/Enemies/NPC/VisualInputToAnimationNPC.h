#pragma once
// A villager's eyes: as a creature's, and a resource source raises the gathering animation of its
// kind ("GatheringRocks" for rock, "GatheringWood" for wood).
#include "engine/Animation/Animator.h"
#include "game/Gameplay/Enemies/NPC/VisualInputToAnimationDino.h"

namespace Gameplay::Enemies::NPC {

class VisualInputToAnimationNPC final : public VisualInputToAnimationDino {
public:
  static inline const int GatheringRocksHash = Engine::Animator::StringToHash("GatheringRocks");

  static void Reflect(Engine::TypeBuilder<VisualInputToAnimationNPC>& t);

protected:
  void ResetExtraParameters() override;
  [[nodiscard]] std::string ParameterFor(const Engine::Collider& collider,
                                         const Vision::VisualInputTypeToAnimation& transition) const override;
};

}  // namespace Gameplay::Enemies::NPC
