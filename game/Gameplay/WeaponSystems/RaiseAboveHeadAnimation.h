#pragma once
// The celebration of a newly obtained tool: the player raises it above the head ("Roar") while a
// close camera blends in and out. A weapon raise owns the animator (visualInput.animatorBusy)
// unless an enemy is ahead; a pickaxe raise never does. Each ends with its configured event.
#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"

namespace Engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Vision {
class VisualInputToAnimationPlayer;
}

namespace Gameplay::WeaponSystems {

class WeaponPickaxeSwitcher;

class RaiseAboveHeadAnimation final : public Engine::Behaviour {
public:
  static constexpr const char* Roar = "Roar";  // the animator parameter and the state's name

  Engine::Ref<WeaponPickaxeSwitcher> weaponPickaxeSwitcher;
  Engine::Ref<Engine::Animator> animator;
  float cameraBlendDuration = 0.5f;  // seconds, each way
  Engine::Ref<Vision::VisualInputToAnimationPlayer> visualInput;
  Engine::CallbackList enableCloseCamera;
  Engine::CallbackList enableUsualCamera;
  Engine::CallbackList endWeaponRaise;
  Engine::CallbackList endPickaxeRaise;

  void RaiseWeaponAboveHead();
  void RaisePickaxeAboveHead();

  static void Reflect(Engine::TypeBuilder<RaiseAboveHeadAnimation>& t);

private:
  [[nodiscard]] bool Roaring() const;
  [[nodiscard]] Engine::Routine CameraAccent(Engine::CallbackList* endEvent);
  void ShowWeapon();
};

}  // namespace Gameplay::WeaponSystems
