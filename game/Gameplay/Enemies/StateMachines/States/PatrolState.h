#pragma once
// Walks the patrol and looks for the player every 0.1 s: a player within noticePlayerRadius and
// inside the view cone (noticePlayerAngle is the cone's cosine), or a hit from the player, raises
// OnNoticedPlayer.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Infrastructure/StateMachine/IState.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}
namespace Gameplay::Health {
class Health;
}
namespace Gameplay::Enemies::NPC {
class Patrolling;
}

namespace Gameplay::Enemies::StateMachines::States {

class PatrolState final : public Engine::Behaviour, public Infrastructure::StateMachine::IState {
public:
  static constexpr float SearchPeriod = 0.1f;

  Engine::Event<> OnNoticedPlayer;

  Engine::Ref<Health::Health> health;
  Engine::Ref<NPC::Patrolling> patrolling;
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> playersOnTheLevel;
  Engine::Ref<Engine::Transform> searchOrigin;
  Common::DataStructures::NumberVariables::NumericReference noticePlayerRadius;
  Common::DataStructures::NumberVariables::NumericReference noticePlayerAngle;

  void Enter() override;
  void Exit() override;

  void LoadValues();
  [[nodiscard]] float NoticePlayerRadius() const noexcept { return _radius; }
  [[nodiscard]] float NoticePlayerAngle() const noexcept { return _angle; }
  void SearchForPlayer();
  [[nodiscard]] bool NoticedPlayer(const Engine::Transform* playerTransform) const;
  void NoticedPlayer();

  static void Reflect(Engine::TypeBuilder<PatrolState>& t);

private:
  void Health_OnSufferDamage(Engine::Transform* damageAuthor);
  [[nodiscard]] Engine::Transform* Origin() const;

  Engine::Subscription _damage;
  float _radius = 0.0f;
  float _angle = 1.0f;
};

}  // namespace Gameplay::Enemies::StateMachines::States
