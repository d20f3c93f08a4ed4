#pragma once
// A creature's eyes: every physics step it looks through its vision cone and raises the animator
// boolean of every rule whose marker kind it sees (the fight animations strike at their impact
// frames). Disabled, every boolean is down.
#include <string>
#include <vector>

#include "engine/Core/Object.h"
#include "game/Gameplay/Vision/AVisualToAnimation.h"

namespace Engine {
class Animator;
class Collider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Vision {
class Vision;
class VisualInputTypeToAnimation;
}  // namespace Gameplay::Vision

namespace Gameplay::Enemies::NPC {

class VisualInputToAnimationDino : public Vision::AVisualToAnimation {
public:
  Engine::Ref<Vision::Vision> vision;
  Engine::Ref<Engine::Animator> animator;
  std::vector<Engine::Ref<Vision::VisualInputTypeToAnimation>> transitions;
  Engine::Ref<Engine::Transform> visionOrigin;

  static void Reflect(Engine::TypeBuilder<VisualInputToAnimationDino>& t);

protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  // Parameters lowered at the start of every step besides the transitions' own.
  virtual void ResetExtraParameters() {}
  // The parameter a perceived collider raises under `transition`.
  [[nodiscard]] virtual std::string ParameterFor(const Engine::Collider& collider,
                                                 const Vision::VisualInputTypeToAnimation& transition) const;

private:
  void ResetParameters();
  std::vector<Engine::Collider*> _perceivedObjects;
};

}  // namespace Gameplay::Enemies::NPC
