#pragma once
// Gathers like the neutral loot state and watches for players every 0.1 s: one closer than
// noticePlayerRadius (all around, no cone) is also time to run away.
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Gameplay/Enemies/StateMachines/States/LootStateNeutral.h"

namespace Engine {
class Transform;
}
namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}

namespace Gameplay::Enemies::StateMachines::States {

class LootStateScared final : public LootStateNeutral {
public:
  static constexpr float SearchPeriod = 0.1f;

  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> playersOnTheLevel;
  Engine::Ref<Engine::Transform> searchOrigin;
  Common::DataStructures::NumberVariables::FloatReference noticePlayerRadius;

  void Enter() override;
  void Exit() override;
  void SearchForPlayer();
  [[nodiscard]] bool NoticedPlayer(const Engine::Transform* playerTransform) const;

  static void Reflect(Engine::TypeBuilder<LootStateScared>& t);
};

}  // namespace Gameplay::Enemies::StateMachines::States
