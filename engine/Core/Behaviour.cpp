/*
 * Gives components an enabled state, frame hooks, coroutines and delayed calls. The scheduling
 * itself belongs to the current World; this class passes itself along and uses its own flags and
 * counters to skip calls that would have nothing to do.
 */
#include "engine/Core/Behaviour.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

Behaviour::~Behaviour() = default;

void Behaviour::FixedUpdate() {
  // Reached when a derived class has no override, or when its override calls this one; either way
  // the bit marks the hook as empty.
  _emptyHooks |= static_cast<std::uint8_t>(1u << FixedUpdateHook);
}
void Behaviour::Update() {
  _emptyHooks |= static_cast<std::uint8_t>(1u << UpdateHook);
}
void Behaviour::LateUpdate() {
  _emptyHooks |= static_cast<std::uint8_t>(1u << LateUpdateHook);
}

void Behaviour::Reflect(TypeBuilder<Behaviour>& t) {
  // SetEnabled is callable from content, so designer-wired calls can switch a component off.
  t.Base<Component>().Field("enabled", &Behaviour::_enabled).Method("SetEnabled", &Behaviour::SetEnabled);
}

void Behaviour::SetEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  GameObject* go = gameObject();
  // On an inactive or destroyed object only the flag changes, and World is not told.
  if (!go || !go->activeInHierarchy() || IsDestroyed()) return;
  World* world = World::Current();
  // _onEnableCalled keeps the notices paired: enabling is passed on only if it has not been
  // already, disabling only if it has.
  if (value && !_onEnableCalled)
    world->OnBehaviourEnabled(*this);
  else if (!value && _onEnableCalled)
    world->OnBehaviourDisabled(*this);
}

bool Behaviour::isActiveAndEnabled() const noexcept {
  return _enabled && gameObject() && gameObject()->activeInHierarchy() && !IsDestroyed();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  return World::Current()->StartRoutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
  if (handle) World::Current()->StopRoutine(*this, handle);
}

void Behaviour::StopAllCoroutines() {
  if (_routineCount > 0) World::Current()->StopRoutinesOf(*this);
}

void Behaviour::Invoke(std::string name, std::function<void()> call, float delay) {
  // The repeat rate of -1 marks a single call; InvokeRepeating refuses rates of 0 or below, so the
  // two cannot be confused.
  World::Current()->AddInvoke(*this, std::move(name), std::move(call), delay, -1.0f);
}

void Behaviour::InvokeRepeating(std::string name, std::function<void()> call, float delay, float repeatRate) {
  if (repeatRate <= 0.0f) {
    Log::Error("InvokeRepeating: repeat rate must be above 0 (" + name + ")");
    return;
  }
  World::Current()->AddInvoke(*this, std::move(name), std::move(call), delay, repeatRate);
}

void Behaviour::CancelInvoke() {
  // The null name stands for every pending call of this behaviour, where the overload below passes
  // one name.
  if (_invokeCount > 0) World::Current()->CancelInvokes(*this, nullptr);
}

void Behaviour::CancelInvoke(const std::string& name) {
  if (_invokeCount > 0) World::Current()->CancelInvokes(*this, &name);
}

bool Behaviour::IsInvoking(const std::string& name) const {
  return _invokeCount > 0 && World::Current()->HasInvoke(*this, name);
}

}  // namespace Engine
