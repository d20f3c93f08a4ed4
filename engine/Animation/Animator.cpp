/*
 * The component's outer layer: nearly every call wraps this object and its runtime in a
 * short-lived AnimatorAccess, which finds parameters, checks layers and starts state changes. The
 * runtime holds the bound graph, which describes layers and states, and a parallel list of live
 * layers with their current state, times and weight. Queries bind the controller when they need
 * it, and the AnimationSystem drives Advance once OnEnable has registered the component. Calls
 * that cannot be served return empty or zero values.
 */
#include "engine/Animation/Animator.h"

#include "engine/Animation/AnimationSystem.h"
#include "engine/Animation/AnimatorEvaluator.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace Engine {

namespace {
using detail::AnimatorAccess;
using Type = AnimatorControllerParameterType;
}  // namespace

// ---------------------------------------------------------------- Animator

Animator::Animator() : _runtime(std::make_unique<detail::AnimatorRuntime>()) {}

Animator::~Animator() {
  if (auto system = _system.lock()) system->Remove(*this);
}

// The hash is the key in both overloads, so an id made with AnimatorHash from the same name
// reaches the same parameter. The name is passed along only here; the id overload has none and
// passes null. When Value returns null, the write is dropped.
void Animator::SetFloat(const std::string& name, float value) {
  AnimatorAccess access{*this, *_runtime};
  if (auto* v = access.Value(AnimatorHash(name), &name, Type::Float)) v->f = value;
}
void Animator::SetFloat(int id, float value) {
  AnimatorAccess access{*this, *_runtime};
  if (auto* v = access.Value(id, nullptr, Type::Float)) v->f = value;
}
void Animator::SetInteger(const std::string& name, int value) {
  AnimatorAccess access{*this, *_runtime};
  if (auto* v = access.Value(AnimatorHash(name), &name, Type::Int)) v->i = value;
}
void Animator::SetInteger(int id, int value) {
  AnimatorAccess access{*this, *_runtime};
  if (auto* v = access.Value(id, nullptr, Type::Int)) v->i = value;
}
void Animator::SetBool(const std::string& name, bool value) {
  AnimatorAccess access{*this, *_runtime};
  if (auto* v = access.Value(AnimatorHash(name), &name, Type::Bool)) v->b = value;
}
void Animator::SetBool(int id, bool value) {
  AnimatorAccess access{*this, *_runtime};
  if (auto* v = access.Value(id, nullptr, Type::Bool)) v->b = value;
}
// A trigger uses the same bool field as a Bool parameter and differs only in the type asked for.
// Setting it twice before it is cleared leaves one raised flag, not two.
void Animator::SetTrigger(const std::string& name) {
  AnimatorAccess access{*this, *_runtime};
  if (auto* v = access.Value(AnimatorHash(name), &name, Type::Trigger)) v->b = true;
}
void Animator::SetTrigger(int id) {
  AnimatorAccess access{*this, *_runtime};
  if (auto* v = access.Value(id, nullptr, Type::Trigger)) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
  AnimatorAccess access{*this, *_runtime};
  if (auto* v = access.Value(AnimatorHash(name), &name, Type::Trigger)) v->b = false;
}
void Animator::ResetTrigger(int id) {
  AnimatorAccess access{*this, *_runtime};
  if (auto* v = access.Value(id, nullptr, Type::Trigger)) v->b = false;
}
// Returns 0 when the parameter cannot be had, which a caller cannot tell from a stored 0.
float Animator::GetFloat(const std::string& name) {
  AnimatorAccess access{*this, *_runtime};
  const auto* v = access.Value(AnimatorHash(name), &name, Type::Float);
  return v ? v->f : 0.0f;
}
float Animator::GetFloat(int id) {
  AnimatorAccess access{*this, *_runtime};
  const auto* v = access.Value(id, nullptr, Type::Float);
  return v ? v->f : 0.0f;
}
int Animator::GetInteger(const std::string& name) {
  AnimatorAccess access{*this, *_runtime};
  const auto* v = access.Value(AnimatorHash(name), &name, Type::Int);
  return v ? v->i : 0;
}
int Animator::GetInteger(int id) {
  AnimatorAccess access{*this, *_runtime};
  const auto* v = access.Value(id, nullptr, Type::Int);
  return v ? v->i : 0;
}
bool Animator::GetBool(const std::string& name) {
  AnimatorAccess access{*this, *_runtime};
  const auto* v = access.Value(AnimatorHash(name), &name, Type::Bool);
  return v && v->b;
}
bool Animator::GetBool(int id) {
  AnimatorAccess access{*this, *_runtime};
  const auto* v = access.Value(id, nullptr, Type::Bool);
  return v && v->b;
}

// The shared empty list gives the reference something lasting to point to when nothing is bound.
// Otherwise it points into the bound graph, so do not hold it across a Rebind.
const std::vector<AnimatorControllerParameter>& Animator::parameters() {
  static const std::vector<AnimatorControllerParameter> none;
  AnimatorAccess access{*this, *_runtime};
  return access.EnsureBound() ? _runtime->graph->parameters : none;
}

// Counts the live layers. Other methods use one index for both these and the graph's layers, so
// the two lists must stay the same length and order.
int Animator::layerCount() {
  AnimatorAccess access{*this, *_runtime};
  return access.EnsureBound() ? static_cast<int>(_runtime->layers.size()) : 0;
}

std::string Animator::GetLayerName(int layer) {
  AnimatorAccess access{*this, *_runtime};
  return access.ValidLayer(layer, "GetLayerName") ? _runtime->graph->layers[static_cast<std::size_t>(layer)].name
                                                  : std::string();
}

// -1 stands for an unknown name as well as for no bound graph; the first match wins.
int Animator::GetLayerIndex(std::string_view layerName) {
  AnimatorAccess access{*this, *_runtime};
  if (!access.EnsureBound()) return -1;
  const auto& layers = _runtime->graph->layers;
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) {
  AnimatorAccess access{*this, *_runtime};
  return access.ValidLayer(layer, "GetLayerWeight") ? _runtime->layers[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  AnimatorAccess access{*this, *_runtime};
  // Layer 0 is turned away before ValidLayer is asked, so its weight cannot be changed here. Other
  // weights are stored as given, without clamping.
  if (layer > 0 && access.ValidLayer(layer, "SetLayerWeight"))
    _runtime->layers[static_cast<std::size_t>(layer)].weight = weight;
}

// During a transition this still reports `current`; the state being entered comes from
// GetNextAnimatorStateInfo.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  AnimatorAccess access{*this, *_runtime};
  if (!access.ValidLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
  const auto& l = _runtime->layers[static_cast<std::size_t>(layer)];
  return access.Info(layer, l.current, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
  AnimatorAccess access{*this, *_runtime};
  if (!access.ValidLayer(layer, "GetNextAnimatorStateInfo")) return {};
  const auto& l = _runtime->layers[static_cast<std::size_t>(layer)];
  // A negative `next` means no transition is running, and the result is then a default info.
  return l.next >= 0 ? access.Info(layer, l.next, l.nextTime) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) {
  AnimatorAccess access{*this, *_runtime};
  if (!access.ValidLayer(layer, "GetAnimatorTransitionInfo")) return {};
  const auto& l = _runtime->layers[static_cast<std::size_t>(layer)];
  if (l.next < 0) return {};
  AnimatorTransitionInfo info;
  info.duration = l.duration;
  // An elapsed 0.1 of a duration of 0.25 gives 0.4, and overshoot is capped at 1. A duration of 0
  // counts as complete, which also avoids dividing by it.
  info.normalizedTime = l.duration > 0.0f ? std::min(l.elapsed / l.duration, 1.0f) : 1.0f;
  info.anyState = l.anyState;
  // `next` is an index into the states of the same graph layer, so it is turned into the hash that
  // callers can compare.
  info.destinationHash =
      _runtime->graph->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(l.next)].nameHash;
  return info;
}

bool Animator::IsInTransition(int layer) {
  AnimatorAccess access{*this, *_runtime};
  return access.ValidLayer(layer, "IsInTransition") && _runtime->layers[static_cast<std::size_t>(layer)].next >= 0;
}

bool Animator::HasState(int layer, int stateId) {
  AnimatorAccess access{*this, *_runtime};
  return access.ValidLayer(layer, "HasState") &&
         _runtime->graph->layers[static_cast<std::size_t>(layer)].FindState(stateId) >= 0;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  AnimatorAccess access{*this, *_runtime};
  // The duration of -1 sets a direct jump apart from a crossfade, whose duration is never below 0.
  access.Request(AnimatorHash(stateName), stateName, layer, normalizedTime, -1.0f, false);
}

void Animator::Play(int stateId, int layer, float normalizedTime) {
  AnimatorAccess access{*this, *_runtime};
  // No name is known here, so a text such as "Hash 42" takes the place of the one Request expects.
  access.Request(stateId, "Hash " + std::to_string(stateId), layer, normalizedTime, -1.0f, false);
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer,
                                    float normalizedTimeOffset) {
  AnimatorAccess access{*this, *_runtime};
  // Clamping keeps a negative duration from being taken for the -1 that Play passes: -0.2 becomes
  // a crossfade of length 0.
  access.Request(AnimatorHash(stateName), stateName, layer, normalizedTimeOffset, std::max(seconds, 0.0f), false);
}

void Animator::CrossFade(const std::string& stateName, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
  AnimatorAccess access{*this, *_runtime};
  // The final true marks the duration as normalized; CrossFadeInFixedTime passes false because its
  // duration is in seconds.
  access.Request(AnimatorHash(stateName), stateName, layer, normalizedTimeOffset, std::max(normalizedDuration, 0.0f),
                 true);
}

void Animator::Rebind() {
  AnimatorAccess access{*this, *_runtime};
  // Binding now would replace layers and behaviours while one of their callbacks may still be
  // running, so the wish is only recorded.
  if (_runtime->dispatchingNow) {
    _runtime->rebindRequested = true;
    return;
  }
  if (AnimatorController* c = runtimeAnimatorController.Get())
    access.Bind(*c);
  else
    access.Unbind();
}

// Unlike the queries, this does not bind, so it can be false although a controller has been
// assigned.
bool Animator::isInitialized() const noexcept {
  return static_cast<bool>(_runtime->graph);
}

// Listed by layer, then by state. The vector is the caller's, but the behaviours still belong to
// the runtime, so do not delete them or keep them across a Rebind.
std::vector<StateMachineBehaviour*> Animator::GetBehaviours() {
  AnimatorAccess access{*this, *_runtime};
  std::vector<StateMachineBehaviour*> all;
  if (!access.EnsureBound()) return all;
  for (auto& layer : _runtime->layers)
    for (auto& state : layer.behaviours)
      for (auto& b : state) all.push_back(b.get());
  return all;
}

// The system has already picked scaled or real time by `updateMode`, so the delta is handed on
// unchanged.
void Animator::Advance(float deltaTime) {
  AnimatorAccess access{*this, *_runtime};
  access.Advance(deltaTime);
}

void Animator::OnEnable() {
  AnimatorAccess access{*this, *_runtime};
  if (World* world = World::Current()) {
    std::shared_ptr<AnimationSystem> system = AnimationSystem::For(*world);
    system->Add(*this);
    _system = system;
  }
  // Only a return from OnDisable resets, and only if the state need not be kept and a graph
  // exists. In the middle of a dispatch the reset is skipped, as it would change layers under the
  // running callback.
  if (_runtime->wasDisabled && !keepAnimatorStateOnDisable && _runtime->graph && !_runtime->dispatchingNow)
    access.ResetState();
  _runtime->wasDisabled = false;
  // Binding here, rather than at the first query, readies the graph before the system first
  // advances it.
  access.EnsureBound();
}

void Animator::OnDisable() {
  if (auto system = _system.lock()) system->Remove(*this);
  // Nothing is reset yet: OnEnable decides that, so states and parameters can still be read while
  // the component is disabled.
  _runtime->wasDisabled = true;
}

// SetTrigger, ResetTrigger and Play are overloaded, so the ByName members are registered in their
// place to give each one clear signature.
void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Base<Behaviour>()
      .Field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)
      .Field("fireEvents", &Animator::fireEvents)
      .Method("SetTrigger", &Animator::SetTriggerByName)
      .Method("ResetTrigger", &Animator::ResetTriggerByName)
      .Method("Play", &Animator::PlayByName)
      .Method("Rebind", &Animator::Rebind);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::Animator, "Animator")
