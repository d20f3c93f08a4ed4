#pragma once
// On a villager's rock-mining animator state: shows the pickaxe while the state plays and the
// weapon again on leaving. Models only; villagers have no equipment to re-parameterise.
#include "engine/Animation/StateMachineBehaviour.h"
#include "engine/Core/Object.h"

namespace Gameplay::WeaponSystems {
class WeaponPickaxeSwitcher;
}

namespace Gameplay::Animations {

class MineRocksNPCAnimatorBehaviour final : public Engine::StateMachineBehaviour {
public:
  void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

  static void Reflect(Engine::TypeBuilder<MineRocksNPCAnimatorBehaviour>& t);

private:
  void FindSwitcher(Engine::Animator& animator);

  Engine::Ref<WeaponSystems::WeaponPickaxeSwitcher> _switcher;
};

}  // namespace Gameplay::Animations
