/*
 * Turns the controller that designers write into the graph that animators play, where names have
 * become hashes and list indices. One builder does the work for Validate, Graph and
 * BuildAnimatorGraph: parameters first, then layer by layer the states, and last the transitions,
 * because each step looks up what the earlier ones added. Faults do not stop a build; they gather
 * as sentences in the graph's problem list while the broken piece is repaired or left out. Graph
 * keeps its result until MarkChanged, whereas the other two build anew on each call. The Reflect
 * functions name the fields for content, and the Add functions fill the same records from code.
 */
#include "engine/Animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/AnimatorGraph.h"
#include "engine/Animation/AnimatorHash.h"
#include "engine/Core/Log.h"

namespace Engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// A type value outside the enum matches no case and ends at the final false, so such a condition
// is rejected.
bool ModeFits(Mode mode, Type type) {
  switch (type) {
    case Type::Bool:
    case Type::Trigger:
      return mode == Mode::If || mode == Mode::IfNot;
    case Type::Float:
      return mode == Mode::Greater || mode == Mode::Less;
    case Type::Int:
      return mode == Mode::Greater || mode == Mode::Less || mode == Mode::Equals || mode == Mode::NotEqual;
  }
  return false;
}

std::string Quote(const std::string& text) {
  return "'" + text + "'";
}

// Holds the controller by reference, so the controller must outlive the builder and stay unedited
// during Build. The graph member is set only while Build runs, and the other methods write into
// it.
class GraphBuilder {
public:
  explicit GraphBuilder(const AnimatorController& controller) : _controller(controller) {}

  std::shared_ptr<detail::AnimatorGraph> Build() {
    _graph = std::make_shared<detail::AnimatorGraph>();
    BuildParameters();
    for (const AnimatorControllerLayer& layer : _controller.layers) BuildLayer(layer);
    // A member is not moved implicitly on return; the explicit move hands the graph over and
    // leaves the builder without one.
    return std::move(_graph);
  }

private:
  void Problem(std::string text) { _graph->problems.push_back(std::move(text)); }

  // Keeps parameters and parameterHashes parallel: a skipped parameter is added to neither list,
  // so an index found among the hashes is valid for the parameters too.
  void BuildParameters() {
    for (const AnimatorControllerParameter& p : _controller.parameters) {
      if (p.name.empty()) {
        Problem("a parameter has no name");
        continue;
      }
      const int hash = AnimatorHash(p.name);
      if (_graph->FindParameter(hash) >= 0) {
        Problem("parameter " + Quote(p.name) + " is declared twice; the first is kept");
        continue;
      }
      _graph->parameters.push_back(p);
      // Changes the graph's copy; the controller's own record keeps what was written.
      if (p.type == Type::Trigger) _graph->parameters.back().defaultBool = false;
      _graph->parameterHashes.push_back(hash);
    }
  }

  void BuildLayer(const AnimatorControllerLayer& source) {
    // The layer is added even when it has no states, so layer indices in the graph match those in
    // the controller. The reference holds because no other layer is added before this method
    // returns.
    detail::GraphLayer& layer = _graph->layers.emplace_back();
    layer.name = source.name;
    layer.defaultWeight = source.defaultWeight;
    const std::string where = "layer " + Quote(source.name);
    if (source.states.empty()) Problem(where + " has no states");

    // States first, so that transitions can find states listed after them.
    std::vector<const AnimatorState*> kept;
    for (const AnimatorState& s : source.states) {
      const std::string at = "state " + Quote(s.name) + " of " + where;
      if (s.name.empty()) {
        Problem("a state of " + where + " has no name");
        continue;
      }
      // FindState also compares full paths, so a name equal to an earlier state's "layer.state"
      // path counts as a duplicate as well.
      if (layer.FindState(AnimatorHash(s.name)) >= 0) {
        Problem(at + " is declared twice; the first is kept");
        continue;
      }
      detail::GraphState& state = layer.states.emplace_back();
      // kept[i] is the source of layer.states[i]. Skipped states make the source indices drift:
      // from A, an unnamed state and B, B has source index 2 but index 1 in both of these lists.
      kept.push_back(&s);
      state.name = s.name;
      state.nameHash = AnimatorHash(s.name);
      // For state "Idle" of layer "Base Layer" this hashes "Base Layer.Idle", so lookups accept
      // either the short name or the path.
      state.fullPathHash = AnimatorHash(source.name + "." + s.name);
      state.tagHash = AnimatorHash(s.tag);
      state.speed = s.speed;
      state.loop = s.loop;
      state.length = s.length;
      // Written as a negated comparison so that NaN is caught along with zero and negative
      // lengths; all of these, and infinity, become 1 second.
      if (!(s.length > 0.0f) || !std::isfinite(s.length)) {
        Problem(at + ": length must be above 0 seconds");
        state.length = 1.0f;
      }
      // Raises a valid but tiny length without recording a problem. The length must be final
      // before BuildEvents, which divides by it.
      state.length = std::max(state.length, detail::kMinimumStateLength);
      // A bad speed parameter costs the state only its multiplier; the state itself stays, unlike
      // a transition with a bad condition, which is dropped whole.
      if (!s.speedParameter.empty()) {
        const int p = _graph->FindParameter(AnimatorHash(s.speedParameter));
        if (p < 0)
          Problem(at + ": speed parameter " + Quote(s.speedParameter) + " does not exist");
        else if (_graph->parameters[static_cast<std::size_t>(p)].type != Type::Float)
          Problem(at + ": speed parameter " + Quote(s.speedParameter) + " is not a Float");
        else
          state.speedParameter = p;
      }
      BuildEvents(s, state, at);
      // A slot without a prototype is passed over and not reported.
      for (const StateMachineBehaviourSlot& slot : s.behaviours)
        if (slot.prototype) state.behaviours.push_back(slot.prototype);
    }

    if (!source.defaultState.empty()) {
      layer.defaultState = layer.FindState(AnimatorHash(source.defaultState));
      if (layer.defaultState < 0) Problem(where + ": default state " + Quote(source.defaultState) + " does not exist");
    }
    // Reached both when no default was named and when the named one was not found; the first state
    // that was kept is used.
    if (layer.defaultState < 0 && !layer.states.empty()) layer.defaultState = 0;

    // The second pass runs once layer.states is complete. BuildTransition receives the layer for
    // lookups and one of its transition lists to append to, which leaves the state list itself
    // untouched. The number in a message is the transition's index in the authored list, counted
    // from 0, including those left out.
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const std::string at = "state " + Quote(kept[i]->name) + " of " + where;
      for (std::size_t t = 0; t < kept[i]->transitions.size(); ++t)
        BuildTransition(kept[i]->transitions[t], layer, at + ", transition " + std::to_string(t),
                        layer.states[i].transitions);
    }
    for (std::size_t t = 0; t < source.anyStateTransitions.size(); ++t)
      BuildTransition(source.anyStateTransitions[t], layer, where + ", any-state transition " + std::to_string(t),
                      layer.anyStateTransitions);
  }

  // Converts event times to fractions of the clip and sorts them. The state's length must already
  // be settled.
  void BuildEvents(const AnimatorState& s, detail::GraphState& state, const std::string& at) {
    for (const AnimationEvent& e : s.events) {
      if (e.functionName.empty()) {
        Problem(at + ": an animation event has no function name");
        continue;
      }
      // A negative normalizedTime, the default, selects the time in seconds: 0.35 s in a clip of
      // 0.8 s gives 0.4375.
      float n = e.normalizedTime >= 0.0f ? e.normalizedTime : e.time / state.length;
      if (!(n >= 0.0f && n <= 1.0f)) {
        Problem(at + ": event " + Quote(e.functionName) + " lies outside the clip; moved to its nearer end");
        // An event at 1.0 s in a clip of 0.8 s has n = 1.25 and moves to 1. NaN is replaced before
        // the clamp, which would pass it through and upset the ordering of the sort below.
        n = std::clamp(std::isfinite(n) ? n : 0.0f, 0.0f, 1.0f);
      }
      state.events.push_back({n, e});
    }
    // The stable sort keeps events at the same time in their authored order.
    std::stable_sort(
        state.events.begin(), state.events.end(),
        [](const detail::GraphEvent& a, const detail::GraphEvent& b) { return a.normalizedTime < b.normalizedTime; });
  }

  // Appends to `out` only at the very end, so an early return leaves nothing half-built behind.
  // Unresolved names and unfit conditions drop the transition; bad numbers are replaced and it is
  // kept.
  void BuildTransition(const AnimatorStateTransition& t, const detail::GraphLayer& layer, const std::string& at,
                       std::vector<detail::GraphTransition>& out) {
    const std::string what = at + " to " + Quote(t.destinationState);
    detail::GraphTransition built;
    built.destination = layer.FindState(AnimatorHash(t.destinationState));
    if (built.destination < 0) {
      Problem(what + ": the destination state does not exist; the transition is left out");
      return;
    }
    if (t.conditions.empty() && !t.hasExitTime) {
      Problem(what + " has neither conditions nor an exit time, so it could never be taken; it is left out");
      return;
    }
    for (const AnimatorCondition& c : t.conditions) {
      const int p = _graph->FindParameter(AnimatorHash(c.parameter));
      if (p < 0) {
        // Dropping just the condition would let the transition be taken more easily than designed,
        // so the whole transition goes.
        Problem(what + ": condition on unknown parameter " + Quote(c.parameter) + "; the transition is left out");
        return;
      }
      const Type type = _graph->parameters[static_cast<std::size_t>(p)].type;
      if (!ModeFits(c.mode, type)) {
        Problem(what + ": " + EnumToString(c.mode) + " does not apply to the " + EnumToString(type) + " " +
                Quote(c.parameter) + "; the transition is left out");
        return;
      }
      built.conditions.push_back({p, c.mode, c.threshold});
      // Records the triggers this transition needs set. IfNot needs the trigger unset, so it has
      // nothing to consume, and the search lists a trigger once even if two conditions name it.
      if (type == Type::Trigger && c.mode == Mode::If &&
          std::find(built.consumedTriggers.begin(), built.consumedTriggers.end(), p) == built.consumedTriggers.end())
        built.consumedTriggers.push_back(p);
    }
    built.hasExitTime = t.hasExitTime;
    built.exitTime = t.exitTime;
    // The exit time is checked only when it is in use; the negated comparison also catches NaN.
    if (t.hasExitTime && !(t.exitTime >= 0.0f)) {
      Problem(what + ": exit time must be 0 or more");
      built.exitTime = 0.0f;
    }
    built.duration = t.duration;
    if (!(t.duration >= 0.0f) || !std::isfinite(t.duration)) {
      Problem(what + ": duration must be 0 or more seconds");
      built.duration = 0.0f;
    }
    // A non-finite offset becomes 0 without a problem being recorded; finite values pass
    // unchanged, including negative ones and those above 1.
    built.offset = std::isfinite(t.offset) ? t.offset : 0.0f;
    built.canTransitionToSelf = t.canTransitionToSelf;
    out.push_back(std::move(built));
  }

  const AnimatorController& _controller;
  std::shared_ptr<detail::AnimatorGraph> _graph;
};

}  // namespace

// ---------------------------------------------------------------- records

int AnimatorControllerParameter::nameHash() const noexcept {
  // Computed from the name on each call, so the id follows a rename. It is the same hash the
  // builder stores for lookups.
  return AnimatorHash(name);
}

void AnimatorControllerParameter::Reflect(TypeBuilder<AnimatorControllerParameter>& t) {
  t.Field("name", &AnimatorControllerParameter::name)
      .Field("type", &AnimatorControllerParameter::type)
      .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
      .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
      .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
}

void AnimatorCondition::Reflect(TypeBuilder<AnimatorCondition>& t) {
  t.Field("mode", &AnimatorCondition::mode)
      .Field("parameter", &AnimatorCondition::parameter)
      .Field("threshold", &AnimatorCondition::threshold);
}

// Returns the transition itself so that calls can be chained.
AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, std::string parameter,
                                                               float threshold) {
  conditions.push_back({mode, std::move(parameter), threshold});
  return *this;
}

// BuildTransition checks the duration again, since a transition made in code can have its fields
// set directly.
void AnimatorStateTransition::Reflect(TypeBuilder<AnimatorStateTransition>& t) {
  t.Field("destinationState", &AnimatorStateTransition::destinationState)
      .Field("conditions", &AnimatorStateTransition::conditions)
      .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
      .Field("exitTime", &AnimatorStateTransition::exitTime)
      .Field("duration", &AnimatorStateTransition::duration)
      .NonNegative()
      .Field("offset", &AnimatorStateTransition::offset)
      .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
}

void AnimationEvent::Reflect(TypeBuilder<AnimationEvent>& t) {
  t.Field("time", &AnimationEvent::time)
      .Field("normalizedTime", &AnimationEvent::normalizedTime)
      .Field("functionName", &AnimationEvent::functionName)
      .Field("intParameter", &AnimationEvent::intParameter)
      .Field("floatParameter", &AnimationEvent::floatParameter)
      .Field("stringParameter", &AnimationEvent::stringParameter)
      .Field("objectReferenceParameter", &AnimationEvent::objectReferenceParameter);
}

// The new transition has neither conditions nor an exit time. The caller must add one of them, or
// the build leaves it out.
AnimatorStateTransition& AnimatorState::AddTransition(std::string destination) {
  AnimatorStateTransition& t = transitions.emplace_back();
  t.destinationState = std::move(destination);
  return t;
}

// normalizedTime stays at its default of -1, so the seconds count; setting it to 0 or more
// afterwards overrides them.
AnimationEvent& AnimatorState::AddEvent(float seconds, std::string functionName) {
  AnimationEvent& e = events.emplace_back();
  e.time = seconds;
  e.functionName = std::move(functionName);
  return e;
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t) {
  t.Field("name", &AnimatorState::name)
      .Field("tag", &AnimatorState::tag)
      .Field("length", &AnimatorState::length)
      .Field("speed", &AnimatorState::speed)
      .Field("loop", &AnimatorState::loop)
      .Field("speedParameter", &AnimatorState::speedParameter)
      .Field("events", &AnimatorState::events)
      .Field("behaviours", &AnimatorState::behaviours)
      .Field("transitions", &AnimatorState::transitions);
}

// Accepts any name and length; duplicates and bad lengths are found when the graph is built.
AnimatorState& AnimatorControllerLayer::AddState(std::string stateName, float length, bool loop) {
  AnimatorState& s = states.emplace_back();
  s.name = std::move(stateName);
  s.length = length;
  s.loop = loop;
  return s;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string destination) {
  AnimatorStateTransition& t = anyStateTransitions.emplace_back();
  t.destinationState = std::move(destination);
  return t;
}

void AnimatorControllerLayer::Reflect(TypeBuilder<AnimatorControllerLayer>& t) {
  t.Field("name", &AnimatorControllerLayer::name)
      .Field("defaultWeight", &AnimatorControllerLayer::defaultWeight)
      .Field("defaultState", &AnimatorControllerLayer::defaultState)
      .Field("states", &AnimatorControllerLayer::states)
      .Field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions);
}

// ---------------------------------------------------------------- controller

AnimatorController::AnimatorController() = default;
AnimatorController::~AnimatorController() = default;

// Does not discard a graph already built, so an addition after the first Graph call shows there
// only once MarkChanged has been called. The same holds for AddLayer.
AnimatorControllerParameter& AnimatorController::AddParameter(std::string parameterName,
                                                              AnimatorControllerParameterType type) {
  AnimatorControllerParameter& p = parameters.emplace_back();
  p.name = std::move(parameterName);
  p.type = type;
  return p;
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string layerName) {
  AnimatorControllerLayer& l = layers.emplace_back();
  l.name = std::move(layerName);
  return l;
}

// Builds a throwaway graph, so it sees edits that the cached graph does not, and it logs nothing.
// The problems are copied out before that graph is released.
std::vector<std::string> AnimatorController::Validate() const {
  return GraphBuilder(*this).Build()->problems;
}

// Warnings are logged as part of building, hence once per build: later calls return the cached
// graph silently, and the first call after MarkChanged logs again.
std::shared_ptr<const detail::AnimatorGraph> AnimatorController::Graph() const {
  if (!_graph) {
    std::shared_ptr<detail::AnimatorGraph> built = GraphBuilder(*this).Build();
    for (const std::string& problem : built->problems) Log::Warning("AnimatorController '" + name() + "': " + problem);
    _graph = std::move(built);
  }
  return _graph;
}

// The cached graph is not listed because it is derived from these two fields.
void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
  t.Base<DataAsset>().Field("parameters", &AnimatorController::parameters).Field("layers", &AnimatorController::layers);
}

// ---------------------------------------------------------------- graph lookups

namespace detail {

// Returns the index of the first match, or -1. The builder also calls it on a layer still being
// filled, where it sees just the states added so far.
int GraphLayer::FindState(int hash) const noexcept {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorGraph::FindParameter(int hash) const noexcept {
  for (std::size_t i = 0; i < parameterHashes.size(); ++i)
    if (parameterHashes[i] == hash) return static_cast<int>(i);
  return -1;
}

// Goes past the controller's cache and its logging: the caller gets a new, modifiable graph and
// finds any faults in its problem list.
std::shared_ptr<AnimatorGraph> BuildAnimatorGraph(const AnimatorController& controller) {
  return GraphBuilder(controller).Build();
}

}  // namespace detail

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::AnimatorController, "AnimatorController")
