#pragma once
// Script attached to an animator state. Each animator gets its own instance of every behaviour of
// its controller (one per state it is attached to), made through the type registry and given the
// fields the controller sets; the controller's copy is only the prototype.
//
//   class KickAnimatorBehaviour final : public Engine::StateMachineBehaviour {
//     void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) override;
//     static void Reflect(Engine::TypeBuilder<KickAnimatorBehaviour>& t) { t.Base<Engine::StateMachineBehaviour>(); }
//   };
//   ENGINE_REGISTER_TYPE(Gameplay::KickAnimatorBehaviour, "KickAnimatorBehaviour")
//
// In content a state lists them by type: "behaviours": [ { "$type": "KickAnimatorBehaviour", ...fields } ].
//
// Calls, per state and frame: OnStateEnter the frame the state starts to play (the start of a
// transition into it), OnStateExit the frame it stops (the end of the transition out of it), and
// OnStateUpdate every frame in between (a state playing for a single frame gets its enter and its
// exit only). A destination's OnStateEnter always comes before its source's OnStateExit, also when
// the switch takes no time.
#include <memory>

#include "engine/Core/Object.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour : public Object {
public:
  StateMachineBehaviour() = default;
  ~StateMachineBehaviour() override;

  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}

  static void Reflect(TypeBuilder<StateMachineBehaviour>& t);
};

// A behaviour as the controller holds it: the prototype whose reflected fields each animator's
// instance copies. Copies of a slot share the prototype.
struct StateMachineBehaviourSlot {
  std::shared_ptr<StateMachineBehaviour> prototype;
};

// A fresh instance of the prototype's registered type with its reflected fields copied; null with
// a logged error when the type is not registered or cannot be made.
[[nodiscard]] std::unique_ptr<StateMachineBehaviour> InstantiateStateMachineBehaviour(
    const StateMachineBehaviour& prototype);

// Loads { "$type": "Name", ...fields }: the type must be a registered StateMachineBehaviour.
template <>
struct CodecFor<StateMachineBehaviourSlot> {
  static const FieldCodec* Get();
};

}  // namespace Engine
