#pragma once
// On the kick state: while it plays, the hand weapon carries the leg weapon's numbers, so the kick
// strike hits through the same hand slot; leaving the state gives the hand the axe's numbers back.
#include "engine/Animation/StateMachineBehaviour.h"
#include "engine/Core/Object.h"

namespace Gameplay::WeaponSystems {

class EquipmentPlayer;

class KickAnimatorBehaviour final : public Engine::StateMachineBehaviour {
public:
  // Finds the equipment on the animator's object (or a parent) the first time.
  void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

  static void Reflect(Engine::TypeBuilder<KickAnimatorBehaviour>& t);

private:
  Engine::Ref<EquipmentPlayer> _equipmentPlayer;
};

}  // namespace Gameplay::WeaponSystems
