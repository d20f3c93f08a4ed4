#pragma once
// On the player's rock-mining animator state: while the state plays, the pickaxe is shown and is
// the active tool; on leaving, the weapon is shown and the axe is the active tool again.
#include "engine/Animation/StateMachineBehaviour.h"
#include "engine/Core/Object.h"

namespace Gameplay::WeaponSystems {
class EquipmentPlayer;
class WeaponPickaxeSwitcher;
}  // namespace Gameplay::WeaponSystems

namespace Gameplay::Animations {

class MineRocksPlayerAnimatorBehaviour final : public Engine::StateMachineBehaviour {
public:
  void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

  static void Reflect(Engine::TypeBuilder<MineRocksPlayerAnimatorBehaviour>& t);

private:
  void FindTools(Engine::Animator& animator);

  Engine::Ref<WeaponSystems::WeaponPickaxeSwitcher> _switcher;
  Engine::Ref<WeaponSystems::EquipmentPlayer> _equipment;
};

}  // namespace Gameplay::Animations
