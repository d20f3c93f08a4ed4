#pragma once
// The animator graph as designers write it: parameters, layers, states, transitions, animation
// events and state behaviours. A data asset shared by every animator that plays it; the running
// state (current state, times, parameter values, behaviour instances) lives in each Animator.
//
//   { "$type": "AnimatorController",
//     "parameters": [ { "name": "Running", "type": "Bool" }, { "name": "Attack", "type": "Trigger" } ],
//     "layers": [ { "name": "Base Layer", "defaultState": "Idle",
//       "states": [
//         { "name": "Idle", "length": 1.0, "loop": true,
//           "transitions": [ { "destinationState": "Attack", "duration": 0.1,
//                              "conditions": [ { "mode": "If", "parameter": "Attack" } ] } ] },
//         { "name": "Attack", "length": 0.8, "speedParameter": "AttackSpeed",
//           "events": [ { "time": 0.35, "functionName": "HitInSight" } ],
//           "behaviours": [ { "$type": "AttackVFXBehaviour" } ],
//           "transitions": [ { "destinationState": "Idle", "hasExitTime": true, "exitTime": 1.0 } ] } ],
//       "anyStateTransitions": [ ... ] } ] }
//
// Units: state lengths and transition durations are seconds; exit times, transition offsets and
// state times are normalised (1 = one pass of the state's clip).
//
// Faults that only show once the pieces are put together (a transition to a state that does not
// exist, a condition on an unknown parameter or of the wrong kind for it, a transition that could
// never be taken) are listed by Validate() and logged once, as warnings, when an animator first
// binds the controller. The broken piece is left out; the rest plays.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation/StateMachineBehaviour.h"
#include "engine/Content/DataAsset.h"
#include "engine/Core/EnumNames.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

namespace detail {
struct AnimatorGraph;
}

#define ANIMATOR_CONTROLLER_PARAMETER_TYPE_MEMBERS(MEMBER) \
  MEMBER(Float)                                            \
  MEMBER(Int)                                              \
  MEMBER(Bool)                                             \
  MEMBER(Trigger)
enum class AnimatorControllerParameterType { ANIMATOR_CONTROLLER_PARAMETER_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;  // bools only; a trigger always starts unset

  [[nodiscard]] int nameHash() const noexcept;
  static void Reflect(TypeBuilder<AnimatorControllerParameter>& t);
};

// If/IfNot: bools and triggers. Greater/Less: floats and ints. Equals/NotEqual: ints.
#define ANIMATOR_CONDITION_MODE_MEMBERS(MEMBER) \
  MEMBER(If)                                    \
  MEMBER(IfNot)                                 \
  MEMBER(Greater)                               \
  MEMBER(Less)                                  \
  MEMBER(Equals)                                \
  MEMBER(NotEqual)
enum class AnimatorConditionMode { ANIMATOR_CONDITION_MODE_MEMBERS(ENGINE_ENUM_MEMBER) };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;  // for Equals/NotEqual an int parameter is compared with it rounded

  static void Reflect(TypeBuilder<AnimatorCondition>& t);
};

// Taken when every condition holds (and, with hasExitTime, once the source has reached its exit
// time). A transition with neither conditions nor exit time is a fault. A transition runs to its
// end: nothing interrupts it but Play and CrossFade.
struct AnimatorStateTransition {
  std::string destinationState;
  std::vector<AnimatorCondition> conditions;
  // Exit time, normalised. On a looping state with an exit time below 1 the transition may be taken
  // in the frame each pass goes past that fraction (past 0.5, 1.5, 2.5, ... for 0.5); otherwise in
  // any frame once the state's normalised time is past it (a clip held at its end keeps waiting for
  // the conditions). An event at the exit time has fired by then. Measured on forward play only.
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.25f;           // cross-fade in seconds of animator time; 0 switches in one frame
  float offset = 0.0f;              // normalised time the destination starts at
  bool canTransitionToSelf = true;  // any-state transitions: may restart the state already playing

  AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f);
  static void Reflect(TypeBuilder<AnimatorStateTransition>& t);
};

// A call to `functionName` on every behaviour of the animator's object that reflects a method of that
// name (TypeBuilder::Method), enabled or not, as any message to the object. The argument is chosen
// by the method: an int method gets intParameter, a float one floatParameter, a string one
// stringParameter, a bool one intParameter != 0, an object one objectReferenceParameter.
struct AnimationEvent {
  float time = 0.0f;             // seconds into the clip
  float normalizedTime = -1.0f;  // when 0 or more, the time as a fraction of the clip instead
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
  Ref<Object> objectReferenceParameter;

  static void Reflect(TypeBuilder<AnimationEvent>& t);
};

struct AnimatorState {
  std::string name;
  std::string tag;
  float length = 1.0f;  // seconds: one pass of the clip at speed 1
  float speed = 1.0f;
  bool loop = false;
  std::string speedParameter;  // a Float parameter multiplying speed; empty for none
  std::vector<AnimationEvent> events;
  std::vector<StateMachineBehaviourSlot> behaviours;
  std::vector<AnimatorStateTransition> transitions;  // tried in order; the first that holds is taken

  // Building in code; a returned reference lasts until the next addition to the same list.
  AnimatorStateTransition& AddTransition(std::string destination);
  AnimationEvent& AddEvent(float seconds, std::string functionName);
  template <class T>
  requires std::derived_from<T, StateMachineBehaviour> T& AddBehaviour() {
    auto made = std::make_shared<T>();
    T& prototype = *made;
    behaviours.push_back({std::move(made)});
    return prototype;
  }

  static void Reflect(TypeBuilder<AnimatorState>& t);
};

// Layers run side by side, each with its own current state, transitions, events and behaviours.
// There is no pose to blend, so a layer's weight only decides whether its animation events fire
// (not at weight 0); the first layer always has weight 1.
struct AnimatorControllerLayer {
  std::string name = "Base Layer";
  float defaultWeight = 1.0f;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;  // tried before the current state's own

  AnimatorState& AddState(std::string stateName, float length = 1.0f, bool loop = false);
  AnimatorStateTransition& AddAnyStateTransition(std::string destination);
  static void Reflect(TypeBuilder<AnimatorControllerLayer>& t);
};

class AnimatorController : public DataAsset {
public:
  AnimatorController();
  ~AnimatorController() override;

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  // Building in code; a returned reference lasts until the next addition to the same list.
  AnimatorControllerParameter& AddParameter(std::string parameterName, AnimatorControllerParameterType type);
  AnimatorControllerLayer& AddLayer(std::string layerName = "Base Layer");

  // Every fault of the graph, one sentence each; empty when it is sound.
  [[nodiscard]] std::vector<std::string> Validate() const;

  // The form animators play: built on first use and shared. Animators keep the graph they bound, so
  // after editing a controller that is in use call MarkChanged and Rebind the animators.
  [[nodiscard]] std::shared_ptr<const detail::AnimatorGraph> Graph() const;
  void MarkChanged() noexcept { _graph.reset(); }

  static void Reflect(TypeBuilder<AnimatorController>& t);

private:
  mutable std::shared_ptr<const detail::AnimatorGraph> _graph;
};

}  // namespace Engine

ENGINE_ENUM_NAMES_OF(Engine::AnimatorControllerParameterType, ANIMATOR_CONTROLLER_PARAMETER_TYPE_MEMBERS)
#undef ANIMATOR_CONTROLLER_PARAMETER_TYPE_MEMBERS
ENGINE_ENUM_NAMES_OF(Engine::AnimatorConditionMode, ANIMATOR_CONDITION_MODE_MEMBERS)
#undef ANIMATOR_CONDITION_MODE_MEMBERS
