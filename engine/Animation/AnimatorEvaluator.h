#pragma once
// The animator's state-machine evaluator: the run-time state of one animator instance and the
// code that steps its layers, takes transitions and dispatches behaviour calls and animation events.
// Private to the animation folder: only Animator.cpp and AnimatorEvaluator.cpp include it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorGraph.h"

namespace Engine {

namespace detail {

struct ParameterValue {
  float f = 0.0f;
  int i = 0;
  bool b = false;
};

struct LayerRuntime {
  int current = -1;
  double time = 0.0;  // normalised; double so that long-running loops keep their precision
  int next = -1;      // destination of the running cross-fade, or -1
  double nextTime = 0.0;
  float elapsed = 0.0f;  // seconds of the cross-fade played
  float duration = 0.0f;
  bool anyState = false;
  float weight = 1.0f;
  bool enterPending = false;  // the current state's OnStateEnter is due at the next advance
  // A Play (duration < 0) or cross-fade waiting for the next advance.
  int requestState = -1;
  float requestTime = 0.0f;
  float requestDuration = -1.0f;
  bool requestNormalized = false;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
};

enum class CallKind : std::uint8_t { Enter, Update, Exit, Event };

struct PendingCall {
  CallKind kind;
  int layer;
  int state;
  int event;               // for events
  AnimatorStateInfo info;  // for behaviours
};

struct EventReceiver {
  Ref<Behaviour> target;
  const MethodInfo* method;
};

struct AnimatorRuntime {
  std::shared_ptr<const AnimatorGraph> graph;
  Ref<AnimatorController> bound;
  std::vector<ParameterValue> values;
  std::vector<LayerRuntime> layers;
  std::vector<PendingCall> pending;
  std::vector<PendingCall> dispatching;
  std::vector<EventReceiver> receivers;
  std::vector<int> warnedParameters;  // ids already reported
  std::vector<std::string> warnedEvents;
  bool warnedNoController = false;
  bool dispatchingNow = false;
  bool rebindRequested = false;  // Rebind asked for by a callback: done once the calls are over
  bool wasDisabled = false;
  std::uint64_t bindGeneration = 0;
};

// Everything the animator does to its runtime goes through these helpers, kept out of Animator.h.
struct AnimatorAccess {
  using Type = AnimatorControllerParameterType;
  using Mode = AnimatorConditionMode;
  Animator& self;
  detail::AnimatorRuntime& rt;

  [[nodiscard]] std::string ObjectName() const;

  // ---- binding

  void Bind(AnimatorController& controller);

  void Unbind();

  // Default states, times, weights and parameter values; behaviour instances stay.
  void ResetState();

  // True with a graph to play. Binds on first use and when the controller field changed; never
  // while the animator's callbacks run (that would free the behaviour being called).
  bool EnsureBound();

  bool EnsureBoundOrWarn();

  // ---- parameters

  // Index of the parameter, or -1 (logged once per id) when it does not exist or is of another type.
  int Parameter(int id, const std::string* name, Type wanted);

  detail::ParameterValue* Value(int id, const std::string* name, Type wanted);

  [[nodiscard]] float Multiplier(const GraphState& s) const;

  // Normalised time per second of animator time.
  [[nodiscard]] double Rate(const GraphState& s) const;

  [[nodiscard]] bool Holds(const detail::GraphCondition& c) const;

  // ---- states

  [[nodiscard]] AnimatorStateInfo Info(int layer, int state, double time) const;

  bool ValidLayer(int layer, const char* what);

  void Request(int id, const std::string& label, int layer, float time, float duration, bool normalized);

  // ---- the step

  void Queue(CallKind kind, int layer, int state, double time);

  // Events whose time one pass of [from, to) (or (to, from] in reverse) goes over, in play order.
  void QueueEvents(int layer, int state, double from, double to);

  [[nodiscard]] static bool ExitTimeReached(const GraphTransition& t, bool loop, double from, double to);

  [[nodiscard]] bool CanTake(const GraphTransition& t, bool loop, double from, double to) const;

  const GraphTransition* FindTransition(int layer, double from, double to, bool& anyState) const;

  // Which of the layer's states got OnStateEnter in this advance (they get no update in it).
  struct Entered {
    bool current = false;
    bool next = false;
  };

  void SwitchNow(int layer, int destination, double time, Entered& entered);

  void StartCrossFade(int layer, int destination, double time, float seconds, bool anyState, Entered& entered);

  void ApplyRequest(int layer, Entered& entered);

  void StepLayer(int layer, float dt);

  void Advance(float deltaTime);

  // ---- the calls

  void Dispatch();

  void CallBehaviours(const detail::PendingCall& call);

  void Fire(const detail::AnimatorGraph& graph, const detail::PendingCall& call);
};

}  // namespace detail
}  // namespace Engine
