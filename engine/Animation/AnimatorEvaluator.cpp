/*
 * Plays an animator controller's state graph for one animator. Parameter writes and play requests
 * are only stored in the shared runtime; Advance then steps the layers in index order, moving
 * state times, applying requests, taking transitions and collecting the resulting behaviour calls
 * and events in a pending list. Dispatch runs that list once the layers have been stepped, so user
 * code sees the finished step and not a half-moved layer. Binding must come first, since indices
 * into values, layers and behaviours follow the bound graph. A generation counter tells a running
 * dispatch that the runtime was bound, unbound or reset underneath it.
 */
#include "engine/Animation/AnimatorEvaluator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Animation/AnimationSystem.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace Engine::detail {

namespace {

// A frame that wraps a loop more often than this fires the events of its last passes only.
constexpr long kMaxPassesPerFrame = 1000;

// A null name means the caller gave only the id, so the log shows, for instance, "Hash 42".
std::string ParameterLabel(const std::string* name, int id) {
  return name ? *name : "Hash " + std::to_string(id);
}

// Picks the one event field that the receiving method's argument kind asks for. Bool has no field
// of its own here and is taken from intParameter: 0 gives false, 3 gives true.
CallArgument ArgumentFor(ArgumentKind kind, const AnimationEvent& e) {
  switch (kind) {
    case ArgumentKind::None:
      return {};
    case ArgumentKind::Bool:
      return e.intParameter != 0;
    case ArgumentKind::Int:
      return e.intParameter;
    case ArgumentKind::Float:
      return e.floatParameter;
    case ArgumentKind::String:
      return e.stringParameter;
    case ArgumentKind::Object:
      return e.objectReferenceParameter;
  }
  return {};
}

const char* CallName(CallKind kind) {
  switch (kind) {
    case CallKind::Enter:
      return "OnStateEnter";
    case CallKind::Update:
      return "OnStateUpdate";
    case CallKind::Exit:
      return "OnStateExit";
    case CallKind::Event:
      return "an animation event";
  }
  return "?";
}

// Everything below works on the runtime through these helpers, kept out of the header.
}  // namespace

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

std::string AnimatorAccess::ObjectName() const {
  return self.gameObject() ? self.gameObject()->name() : std::string("?");
}

// Builds new layer runtimes and clones the behaviour prototypes, so animators sharing a controller
// don't share behaviour state. Clearing the layers destroys the previous behaviour instances. The
// warning lists are emptied too, which lets the new graph report its own missing names. ResetState
// comes last because it sizes the values and fills the layers created here.
void AnimatorAccess::Bind(AnimatorController& controller) {
  rt.graph = controller.Graph();
  rt.bound.Reset(&controller);
  rt.bindGeneration++;
  rt.warnedParameters.clear();
  rt.warnedEvents.clear();
  rt.layers.clear();
  rt.layers.resize(rt.graph->layers.size());
  for (std::size_t li = 0; li < rt.layers.size(); ++li) {
    const detail::GraphLayer& g = rt.graph->layers[li];
    LayerRuntime& l = rt.layers[li];
    l.behaviours.resize(g.states.size());
    // The outer list has one slot per state, even for states without behaviours, so Queue and
    // CallBehaviours can index it by state number.
    for (std::size_t s = 0; s < g.states.size(); ++s)
      for (const auto& prototype : g.states[s].behaviours)
        if (auto made = InstantiateStateMachineBehaviour(*prototype)) l.behaviours[s].push_back(std::move(made));
  }
  ResetState();
}

// Raising the generation makes a Dispatch loop that is under way stop before its next call, as the
// layers it would index are gone.
void AnimatorAccess::Unbind() {
  rt.graph.reset();
  rt.bound.Reset();
  rt.bindGeneration++;
  rt.values.clear();
  rt.layers.clear();
  rt.pending.clear();
}

// Needs a bound graph. Queued calls and unapplied requests are dropped, and the new generation
// ends a dispatch in progress.
void AnimatorAccess::ResetState() {
  rt.bindGeneration++;
  rt.pending.clear();
  rt.values.assign(rt.graph->parameters.size(), {});
  for (std::size_t i = 0; i < rt.values.size(); ++i) {
    const AnimatorControllerParameter& p = rt.graph->parameters[i];
    rt.values[i].f = p.defaultFloat;
    rt.values[i].i = p.defaultInt;
    // A trigger starts unset whatever its defaultBool says; only a Bool parameter takes that
    // default.
    rt.values[i].b = p.type == Type::Bool && p.defaultBool;
  }
  for (std::size_t li = 0; li < rt.layers.size(); ++li) {
    const detail::GraphLayer& g = rt.graph->layers[li];
    LayerRuntime& l = rt.layers[li];
    l.current = g.defaultState;
    l.time = 0.0;
    l.next = -1;
    l.nextTime = 0.0;
    l.elapsed = 0.0f;
    l.duration = 0.0f;
    l.anyState = false;
    // The base layer ignores its configured default weight and starts at full weight.
    l.weight = li == 0 ? 1.0f : g.defaultWeight;
    // Entering is only marked here; StepLayer queues the actual call. A layer without a default
    // state has current -1 and nothing to enter.
    l.enterPending = l.current >= 0;
    l.requestState = -1;
  }
}

bool AnimatorAccess::EnsureBound() {
  AnimatorController* wanted = self.runtimeAnimatorController.Get();
  if (rt.graph && wanted && rt.bound.Get() == wanted) return true;
  // During callbacks the old graph stays in use and the change is noted for Dispatch to carry out
  // afterwards. Callers still get true if there is an old graph, so parameter access keeps working
  // inside a callback.
  if (rt.dispatchingNow) {
    rt.rebindRequested = true;
    return static_cast<bool>(rt.graph);
  }
  if (!wanted) {
    if (rt.graph) Unbind();
    return false;
  }
  Bind(*wanted);
  return true;
}

bool AnimatorAccess::EnsureBoundOrWarn() {
  if (EnsureBound()) return true;
  if (!rt.warnedNoController) {
    rt.warnedNoController = true;
    Log::Warning("Animator on '" + ObjectName() + "' is not playing an AnimatorController.");
  }
  return false;
}

// Both failures share one list of reported ids, so an id logged as missing is not logged again for
// a wrong type until the next Bind clears the list.
int AnimatorAccess::Parameter(int id, const std::string* name, Type wanted) {
  if (!EnsureBoundOrWarn()) return -1;
  const int index = rt.graph->FindParameter(id);
  const bool warned =
      std::find(rt.warnedParameters.begin(), rt.warnedParameters.end(), id) != rt.warnedParameters.end();
  if (index < 0) {
    if (!warned) {
      rt.warnedParameters.push_back(id);
      Log::Warning("Parameter '" + ParameterLabel(name, id) + "' does not exist.");
    }
    return -1;
  }
  const AnimatorControllerParameter& p = rt.graph->parameters[static_cast<std::size_t>(index)];
  // Triggers can be reached as Bool because both live in the b field. The reverse is refused:
  // asking for a Trigger does not accept a Bool parameter.
  if (p.type == wanted || (wanted == Type::Bool && p.type == Type::Trigger)) return index;
  if (!warned) {
    rt.warnedParameters.push_back(id);
    Log::Warning("Parameter '" + p.name + "' is a " + EnumToString(p.type) + ", not a " + EnumToString(wanted) + ".");
  }
  return -1;
}

// The pointer goes into rt.values, so it must not be kept across a bind, unbind or reset, which
// refill that vector.
detail::ParameterValue* AnimatorAccess::Value(int id, const std::string* name, Type wanted) {
  const int index = Parameter(id, name, wanted);
  return index < 0 ? nullptr : &rt.values[static_cast<std::size_t>(index)];
}

// A negative speedParameter means the state has no speed parameter, which leaves its speed
// unscaled.
float AnimatorAccess::Multiplier(const GraphState& s) const {
  return s.speedParameter >= 0 ? rt.values[static_cast<std::size_t>(s.speedParameter)].f : 1.0f;
}

// With speed 2, multiplier 0.5 and length 4 the rate is 0.25, so a step of 0.02 seconds moves the
// state by 0.005. A negative product plays it backwards.
double AnimatorAccess::Rate(const GraphState& s) const {
  return static_cast<double>(s.speed) * static_cast<double>(Multiplier(s)) / static_cast<double>(s.length);
}

bool AnimatorAccess::Holds(const detail::GraphCondition& c) const {
  const detail::ParameterValue& v = rt.values[static_cast<std::size_t>(c.parameter)];
  switch (rt.graph->parameters[static_cast<std::size_t>(c.parameter)].type) {
    case Type::Bool:
    case Type::Trigger:
      // Any mode other than If is read as "must be unset".
      return c.mode == Mode::If ? v.b : !v.b;
    case Type::Float:
      return c.mode == Mode::Greater ? v.f > c.threshold : v.f < c.threshold;
    case Type::Int:
      switch (c.mode) {
        case Mode::Greater:
          return static_cast<float>(v.i) > c.threshold;
        case Mode::Less:
          return static_cast<float>(v.i) < c.threshold;
        case Mode::Equals:
          // The threshold is stored as a float and rounded to the nearest integer, halves away
          // from zero: 2.5 matches the value 3. Greater and Less above compare without rounding,
          // so 3 is greater than 2.5.
          return v.i == static_cast<int>(std::lround(c.threshold));
        case Mode::NotEqual:
          return v.i != static_cast<int>(std::lround(c.threshold));
        default:
          return false;
      }
  }
  return false;
}

// A negative state gives a default-constructed info, so callers may pass -1 for "no state".
AnimatorStateInfo AnimatorAccess::Info(int layer, int state, double time) const {
  AnimatorStateInfo info;
  if (state < 0) return info;
  const GraphState& s = rt.graph->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  const float multiplier = Multiplier(s);
  const float rate = std::fabs(s.speed * multiplier);
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.nameHash;
  info.tagHash = s.tagHash;
  info.normalizedTime = static_cast<float>(time);
  // Reports the length as played: 2 seconds at speed 4 and multiplier 0.5 gives 1 second. A
  // stopped state keeps its unscaled length, which avoids dividing by zero. ApplyRequest relies on
  // this value for normalised fades.
  info.length = rate > 0.0f ? s.length / rate : s.length;
  info.speed = s.speed;
  info.speedMultiplier = multiplier;
  info.loop = s.loop;
  return info;
}

bool AnimatorAccess::ValidLayer(int layer, const char* what) {
  if (!EnsureBoundOrWarn()) return false;
  if (layer >= 0 && static_cast<std::size_t>(layer) < rt.layers.size()) return true;
  Log::Error(std::string("Animator.") + what + " on '" + ObjectName() + "': layer index " + std::to_string(layer) +
             " is out of range (" + std::to_string(rt.layers.size()) + " layers)");
  return false;
}

// Only records the wish; ApplyRequest carries it out in the next advance. Each layer has a single
// request slot, so a second request before that replaces the first. A failed lookup leaves an
// earlier request in place.
void AnimatorAccess::Request(int id, const std::string& label, int layer, float time, float duration, bool normalized) {
  if (!EnsureBoundOrWarn()) return;
  int found = -1;
  int state = -1;
  // A negative layer searches the layers in order, and the first one that has the state wins.
  if (layer < 0) {
    for (std::size_t li = 0; li < rt.layers.size() && found < 0; ++li)
      if ((state = rt.graph->layers[li].FindState(id)) >= 0) found = static_cast<int>(li);
  } else if (static_cast<std::size_t>(layer) < rt.layers.size()) {
    state = rt.graph->layers[static_cast<std::size_t>(layer)].FindState(id);
    if (state >= 0) found = layer;
  }
  if (found < 0) {
    Log::Warning("Animator on '" + ObjectName() + "': state '" + label + "' could not be found" +
                 (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()) + ".");
    return;
  }
  LayerRuntime& l = rt.layers[static_cast<std::size_t>(found)];
  l.requestState = state;
  l.requestTime = time;
  l.requestDuration = duration;
  l.requestNormalized = normalized;
}

// Info is captured now because the layer's time and state may move on before Dispatch delivers the
// call. States without behaviours queue nothing.
void AnimatorAccess::Queue(CallKind kind, int layer, int state, double time) {
  if (rt.layers[static_cast<std::size_t>(layer)].behaviours[static_cast<std::size_t>(state)].empty()) return;
  rt.pending.push_back({kind, layer, state, -1, Info(layer, state, time)});
}

void AnimatorAccess::QueueEvents(int layer, int state, double from, double to) {
  // Infinite or NaN times must stop here, since the pass numbers below are converted to long.
  if (!self.fireEvents || from == to || !std::isfinite(from) || !std::isfinite(to)) return;
  // An upper layer with no weight stays silent, while the base layer fires whatever its weight.
  if (layer > 0 && !(rt.layers[static_cast<std::size_t>(layer)].weight > 0.0f)) return;
  const GraphState& s = rt.graph->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  if (s.events.empty()) return;
  const int count = static_cast<int>(s.events.size());
  auto push = [&](int e) { rt.pending.push_back({CallKind::Event, layer, state, e, {}}); };
  // Without looping, event times are compared directly. The half-open range keeps an event lying
  // exactly on a step boundary from firing in both neighbouring steps.
  if (!s.loop) {
    if (to > from) {
      for (int e = 0; e < count; ++e)
        if (const double t = s.events[static_cast<std::size_t>(e)].normalizedTime; t >= from && t < to) push(e);
    } else {
      for (int e = count - 1; e >= 0; --e)
        if (const double t = s.events[static_cast<std::size_t>(e)].normalizedTime; t <= from && t > to) push(e);
    }
    return;
  }
  // The integer part of a looping time is its pass number. Going from 0.9 to 1.2 gives lo 0 and hi
  // 1: an event at 0.95 fires in pass 0, then one at 0.1 fires in pass 1 as 1.1.
  const long lo = static_cast<long>(std::floor(std::min(from, to)));
  const long hi = static_cast<long>(std::floor(std::max(from, to)));
  if (to > from) {
    for (long k = std::max(lo, hi - kMaxPassesPerFrame); k <= hi; ++k)
      for (int e = 0; e < count; ++e)
        if (const double t = static_cast<double>(k) + s.events[static_cast<std::size_t>(e)].normalizedTime;
            t >= from && t < to)
          push(e);
  } else {
    // Reverse play walks both passes and events backwards, so from 1.2 to 0.9 the event at 1.1
    // comes before the one at 0.95.
    for (long k = hi; k >= std::max(lo, hi - kMaxPassesPerFrame); --k)
      for (int e = count - 1; e >= 0; --e)
        if (const double t = static_cast<double>(k) + s.events[static_cast<std::size_t>(e)].normalizedTime;
            t <= from && t > to)
          push(e);
  }
}

bool AnimatorAccess::ExitTimeReached(const GraphTransition& t, bool loop, double from, double to) {
  if (!t.hasExitTime) return true;
  const double e = t.exitTime;
  // Counts the points k + e inside [from, to), so a looping state gets one chance per pass. With e
  // = 0.75, a step from 1.7 to 1.8 gives ceil(1.05) - ceil(0.95) = 1 and passes; the next step to
  // 1.9 gives 0 and does not.
  if (loop && e < 1.0) return to > from && std::ceil(to - e) - std::ceil(from - e) > 0.0;
  // Otherwise the test stays true once the time is beyond e, so a transition still waiting for its
  // conditions can be taken in a later step.
  return to > e;
}

// All conditions must hold together; a transition without conditions depends on its exit time
// alone.
bool AnimatorAccess::CanTake(const GraphTransition& t, bool loop, double from, double to) const {
  if (!ExitTimeReached(t, loop, from, to)) return false;
  for (const detail::GraphCondition& c : t.conditions)
    if (!Holds(c)) return false;
  return true;
}

// Any-state transitions are tried before the state's own, and within each list the first match
// wins, so list order is priority. Exit times are measured against the current state's time and
// loop flag in both cases. The anyState output is written only when a transition is found.
const GraphTransition* AnimatorAccess::FindTransition(int layer, double from, double to, bool& anyState) const {
  const detail::GraphLayer& g = rt.graph->layers[static_cast<std::size_t>(layer)];
  const LayerRuntime& l = rt.layers[static_cast<std::size_t>(layer)];
  const GraphState& s = g.states[static_cast<std::size_t>(l.current)];
  for (const GraphTransition& t : g.anyStateTransitions) {
    if (!t.canTransitionToSelf && t.destination == l.current) continue;
    if (CanTake(t, s.loop, from, to)) {
      anyState = true;
      return &t;
    }
  }
  for (const GraphTransition& t : s.transitions)
    if (CanTake(t, s.loop, from, to)) {
      anyState = false;
      return &t;
    }
  return nullptr;
}

// Enter is queued for the destination before Exit for the state being left, the same order a timed
// cross-fade gives. Both calls must be queued before current and time are overwritten, as the Exit
// reads them.
void AnimatorAccess::SwitchNow(int layer, int destination, double time, Entered& entered) {
  LayerRuntime& l = rt.layers[static_cast<std::size_t>(layer)];
  Queue(CallKind::Enter, layer, destination, time);
  Queue(CallKind::Exit, layer, l.current, l.time);
  l.current = destination;
  l.time = time;
  entered.current = true;
}

void AnimatorAccess::StartCrossFade(int layer, int destination, double time, float seconds, bool anyState,
                                    Entered& entered) {
  LayerRuntime& l = rt.layers[static_cast<std::size_t>(layer)];
  // Written as a negation so that a NaN duration also switches at once.
  if (!(seconds > 0.0f)) {
    SwitchNow(layer, destination, time, entered);
    return;
  }
  // The old state remains current and keeps playing during the fade; its Exit is queued only when
  // StepLayer completes the fade.
  l.next = destination;
  l.nextTime = time;
  l.elapsed = 0.0f;
  l.duration = seconds;
  l.anyState = anyState;
  Queue(CallKind::Enter, layer, destination, time);
  entered.next = true;
}

void AnimatorAccess::ApplyRequest(int layer, Entered& entered) {
  LayerRuntime& l = rt.layers[static_cast<std::size_t>(layer)];
  const int target = l.requestState;
  l.requestState = -1;
  // A negative duration marks a Play, which jumps without fading.
  if (l.requestDuration < 0.0f) {
    const bool keep = l.requestTime == Animator::kKeepTime;
    if (keep && l.next < 0 && target == l.current) return;
    // Computed before next is cleared, because keeping the time of a state that is being faded to
    // needs nextTime. A kept time for a state that isn't playing falls back to 0.
    const double start = !keep ? l.requestTime : target == l.current ? l.time : target == l.next ? l.nextTime : 0.0;
    if (l.next >= 0) Queue(CallKind::Exit, layer, l.next, l.nextTime);
    // A state still waiting for its Enter never announced itself, so it gets no Exit either.
    if (!l.enterPending) Queue(CallKind::Exit, layer, l.current, l.time);
    l.current = target;
    l.time = start;
    l.next = -1;
    l.enterPending = true;
    return;
  }
  // The state being faded from must have had its Enter before the fade can later queue its Exit.
  if (l.enterPending) {
    Queue(CallKind::Enter, layer, l.current, l.time);
    l.enterPending = false;
    entered.current = true;
  }
  if (l.next >= 0) {  // the running cross-fade ends at once; the new one starts from its destination
    Queue(CallKind::Exit, layer, l.current, l.time);
    l.current = l.next;
    l.time = l.nextTime;
    l.next = -1;
  }
  const AnimatorStateInfo from = Info(layer, l.current, l.time);
  // A normalised duration is a fraction of the source state's played length: 0.25 of a state
  // lasting 2 seconds gives a fade of 0.5 seconds.
  const float seconds = l.requestNormalized ? l.requestDuration * from.length : l.requestDuration;
  StartCrossFade(layer, target, l.requestTime, seconds, false, entered);
}

void AnimatorAccess::StepLayer(int layer, float dt) {
  LayerRuntime& l = rt.layers[static_cast<std::size_t>(layer)];
  if (l.current < 0) return;
  const auto& states = rt.graph->layers[static_cast<std::size_t>(layer)].states;
  Entered entered;
  // Applied before time moves, so a requested state already plays for this dt, and the jump itself
  // passes over no events.
  if (l.requestState >= 0) ApplyRequest(layer, entered);
  if (l.enterPending) {
    Queue(CallKind::Enter, layer, l.current, l.time);
    l.enterPending = false;
    entered.current = true;
  }

  const double from = l.time;
  l.time += static_cast<double>(dt) * Rate(states[static_cast<std::size_t>(l.current)]);
  QueueEvents(layer, l.current, from, l.time);

  // No transitions are looked for while a fade runs; only a request can interrupt it.
  if (l.next >= 0) {
    const double nextFrom = l.nextTime;
    l.nextTime += static_cast<double>(dt) * Rate(states[static_cast<std::size_t>(l.next)]);
    QueueEvents(layer, l.next, nextFrom, l.nextTime);
    // The absolute step lets a fade finish in reverse play too. With a duration of 0.25 and steps
    // of 0.1 it ends on the third step.
    l.elapsed += std::fabs(dt);
    if (!entered.next) Queue(CallKind::Update, layer, l.next, l.nextTime);
    if (l.elapsed >= l.duration) {
      Queue(CallKind::Exit, layer, l.current, l.time);
      l.current = l.next;
      l.time = l.nextTime;
      l.next = -1;
    } else if (!entered.current) {
      Queue(CallKind::Update, layer, l.current, l.time);
    }
    return;
  }

  bool anyState = false;
  const GraphTransition* t = FindTransition(layer, from, l.time, anyState);
  // A state left in this very advance gets its exit instead of an update.
  if (!entered.current && !(t && !(t->duration > 0.0f))) Queue(CallKind::Update, layer, l.current, l.time);
  if (t) {
    // Values are shared by the layers, so a trigger consumed here is already unset for the layers
    // stepped after this one.
    for (int trigger : t->consumedTriggers) rt.values[static_cast<std::size_t>(trigger)].b = false;
    Entered later;  // the calls above already count for this advance
    // The destination starts at its offset and first moves in the next advance; the rest of this
    // dt is not carried over.
    StartCrossFade(layer, t->destination, t->offset, t->duration, anyState, later);
  }
}

// Not reentrant, because Dispatch is still walking the list that a nested step would want to
// deliver.
void AnimatorAccess::Advance(float deltaTime) {
  if (rt.dispatchingNow) {
    Log::Error("Animator.Advance on '" + ObjectName() + "' was called from one of its own callbacks; ignored");
    return;
  }
  if (!EnsureBound()) return;
  const float dt = deltaTime * self.speed;
  for (std::size_t li = 0; li < rt.layers.size(); ++li) StepLayer(static_cast<int>(li), dt);
  Dispatch();
}

void AnimatorAccess::Dispatch() {
  if (rt.pending.empty()) return;
  // Swapping keeps the memory of both lists for reuse and leaves pending empty.
  rt.dispatching.swap(rt.pending);
  rt.dispatchingNow = true;
  const std::shared_ptr<const detail::AnimatorGraph> graph = rt.graph;  // indices below refer to it
  const std::uint64_t generation = rt.bindGeneration;
  // An animator that was already inactive when advanced still gets its calls; only becoming
  // inactive during them stops the loop.
  const bool live = self.isActiveAndEnabled();
  for (const detail::PendingCall& call : rt.dispatching) {
    // Stop once a call destroyed, disabled or reset this animator: what is left belongs to a
    // state it no longer plays.
    if (self.IsDestroyed() || generation != rt.bindGeneration || (live && !self.isActiveAndEnabled())) break;
    if (call.kind == CallKind::Event)
      Fire(*graph, call);
    else
      CallBehaviours(call);
  }
  rt.dispatching.clear();
  rt.dispatchingNow = false;
  // Runs after the loop, when no behaviour of the old graph is on the call stack any more. The
  // controller is read again, so the last one assigned during the callbacks counts.
  if (rt.rebindRequested && !self.IsDestroyed()) {
    rt.rebindRequested = false;
    if (AnimatorController* c = self.runtimeAnimatorController.Get())
      Bind(*c);
    else
      Unbind();
  }
}

// A behaviour that throws is logged and the next one still runs. A reset made by one behaviour
// doesn't stop its siblings, since the generation is checked only between queued calls.
void AnimatorAccess::CallBehaviours(const detail::PendingCall& call) {
  auto& list = rt.layers[static_cast<std::size_t>(call.layer)].behaviours[static_cast<std::size_t>(call.state)];
  for (std::size_t i = 0; i < list.size(); ++i) {
    StateMachineBehaviour& b = *list[i];
    try {
      switch (call.kind) {
        case CallKind::Enter:
          b.OnStateEnter(self, call.info, call.layer);
          break;
        case CallKind::Update:
          b.OnStateUpdate(self, call.info, call.layer);
          break;
        case CallKind::Exit:
          b.OnStateExit(self, call.info, call.layer);
          break;
        case CallKind::Event:
          break;
      }
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in ") + CallName(call.kind) + " of " + b.name() + " on " + ObjectName() + ": " +
                 e.what());
    }
    if (self.IsDestroyed()) return;
  }
}

// Reads the event from the graph Dispatch holds on to, so the event data stays valid even if a
// receiver causes an unbind.
void AnimatorAccess::Fire(const detail::AnimatorGraph& graph, const detail::PendingCall& call) {
  const GraphState& state =
      graph.layers[static_cast<std::size_t>(call.layer)].states[static_cast<std::size_t>(call.state)];
  const AnimationEvent& e = state.events[static_cast<std::size_t>(call.event)].event;
  GameObject* go = self.gameObject();
  if (!go) return;
  // Receivers first, then the calls: a call may add or destroy components.
  rt.receivers.clear();
  TypeRegistry& registry = TypeRegistry::Instance();
  for (const auto& component : go->components()) {
    if (component->IsDestroyed()) continue;
    auto* behaviour = dynamic_cast<Behaviour*>(component.get());
    if (!behaviour) continue;
    const TypeInfo* type = registry.TypeOf(*behaviour);
    if (!type) continue;
    if (const MethodInfo* method = type->FindMethod(e.functionName))
      rt.receivers.push_back({Ref<Behaviour>(behaviour), method});
  }
  if (rt.receivers.empty()) {
    // Reported once per function name, so a second state whose event uses the same missing name
    // stays quiet until the next Bind.
    if (std::find(rt.warnedEvents.begin(), rt.warnedEvents.end(), e.functionName) == rt.warnedEvents.end()) {
      rt.warnedEvents.push_back(e.functionName);
      Log::Warning("AnimationEvent '" + e.functionName + "' of state '" + state.name + "' on '" + go->name() +
                   "' has no receiver: no behaviour of the object reflects a method of that name.");
    }
    return;
  }
  // No copy needed: a receiver cannot start another event of this animator (Advance refuses to
  // run from its own callbacks), so the list holds still while it is walked.
  for (std::size_t i = 0; i < rt.receivers.size(); ++i) {
    const detail::EventReceiver& r = rt.receivers[i];
    Behaviour* target = r.target.Get();
    // An earlier receiver may have destroyed this one, in which case its reference no longer
    // resolves.
    if (!target) continue;
    try {
      r.method->invoke(*target, ArgumentFor(r.method->argument, e));
    } catch (const std::exception& ex) {
      Log::Error("Exception in animation event " + e.functionName + " of " + go->name() + ": " + ex.what());
    }
    if (self.IsDestroyed()) return;
  }
}

}  // namespace Engine::detail
