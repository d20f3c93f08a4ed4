/*
 * Raises and lowers the agent's base offset in per-frame coroutines, driven by the start and stop
 * events of the NavMeshSpeedAnimationNotifier beside it. Awake records the ground offset and the
 * three tuning values; the setters change those values while the game runs, and ResetParameters
 * writes the recorded ones back. One handle holds the climb or the descent, another the delayed
 * reset, and disabling ends both and puts the creature back on its ground offset.
 */
#include "game/Gameplay/Enemies/NPC/NavMeshFlying.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Time.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/NPC/NavMeshSpeedAnimationNotifier.h"

namespace Gameplay::Enemies::NPC {

namespace {
// From `from` towards `to` by at most `step`.
float Towards(float from, float to, float step) {
  // Clamped so that the last step lands exactly on `to`, which the != loops below need in order to
  // end: from 0 to 1 by 0.3 gives 0.3, 0.6, 0.9, 1.
  return from < to ? std::min(from + step, to) : std::max(from - step, to);
}
}  // namespace

void NavMeshFlying::Awake() {
  _animationNotifier = GetComponent<NavMeshSpeedAnimationNotifier>();
  if (!_animationNotifier) {
    Engine::Log::Error("NavMeshFlying on '" + gameObject()->name() +
                       "' has no NavMeshSpeedAnimationNotifier beside it");
    return;
  }
  _agent = _animationNotifier->navMeshAgent;
  _baseOffset = _agent ? _agent->baseOffset : 0.0f;
  _baseAltitude = flyingAltitude.Value();
  _baseUpSpeed = upSpeed.Value();
  _baseDownSpeed = downSpeed.Value();
}

void NavMeshFlying::OnEnable() {
  if (!_animationNotifier) return;
  _start = _animationNotifier->OnMovingStart.Subscribe([this] { OnStartMoving(); });
  _end = _animationNotifier->OnMovingEnd.Subscribe([this] { OnEndMoving(); });
  // The start event fires only on the change from standing to moving, so a creature already on its
  // way when this is enabled would otherwise stay on the ground.
  if (_animationNotifier->CurrentSpeed() > 0.0f) OnStartMoving();
}

void NavMeshFlying::OnDisable() {
  _start.Reset();
  _end.Reset();
  StopAllCoroutines();
  _routine = {};
  _routineResetting = {};
  // A delay of 0 takes the immediate branch, so no new coroutine is started while the component
  // goes off.
  ResetParameters(0.0f);
  if (_agent) _agent->baseOffset = _baseOffset;
  _flying = false;
}

float NavMeshFlying::Current() const {
  return _agent ? _agent->baseOffset : 0.0f;
}

void NavMeshFlying::StartRoutine(Engine::Routine routine) {
  // Climb and descent both write baseOffset, so the running one has to stop before the other
  // begins.
  if (_routine) StopCoroutine(_routine);
  _routine = StartCoroutine(std::move(routine));
}

void NavMeshFlying::OnStartMoving() {
  if (!_canFly || !gameObject()->activeInHierarchy()) return;
  _flying = true;
  StartRoutine(MoveUp());
}

void NavMeshFlying::OnEndMoving() {
  // With flight forbidden the descent was already started by SetCanFly, and stopping must not
  // restart it.
  if (_canFly) OnEndMovingForce();
}

void NavMeshFlying::OnEndMovingForce() {
  if (gameObject()->activeInHierarchy()) StartRoutine(MoveDown());
}

Engine::Routine NavMeshFlying::MoveUp() {
  // The altitude and speed are read anew each frame, so SetAltitude and SetUpSpeed act in the
  // middle of a climb. Once the altitude is reached the routine ends, and a later change waits for
  // the next start.
  while (_agent && _agent->baseOffset != flyingAltitude.Value()) {
    _agent->baseOffset =
        Towards(_agent->baseOffset, flyingAltitude.Value(), Engine::Time::deltaTime() * upSpeed.Value());
    co_await Engine::NextFrame();
  }
}

Engine::Routine NavMeshFlying::MoveDown() {
  while (_agent && _agent->baseOffset != _baseOffset) {
    _agent->baseOffset = Towards(_agent->baseOffset, _baseOffset, Engine::Time::deltaTime() * downSpeed.Value());
    co_await Engine::NextFrame();
  }
  // Cleared only on touchdown: during the whole descent Flying() still returns true.
  _flying = false;
}

void NavMeshFlying::SetCanFly(bool value) {
  if (value == _canFly) return;
  _canFly = value;
  // The forced form is needed here because _canFly is already false and OnEndMoving would do
  // nothing. Allowing flight again lifts a grounded creature only if it is moving at that moment.
  if (_flying && !_canFly)
    OnEndMovingForce();
  else if (!_flying && _canFly && _animationNotifier && _animationNotifier->CurrentSpeed() > 0.0f)
    OnStartMoving();
}

void NavMeshFlying::ResetParameters(float delay) {
  // A newer request replaces one still waiting, so the latest delay counts.
  if (_routineResetting) StopCoroutine(_routineResetting);
  _routineResetting = {};
  if (delay > 0.0f && gameObject()->activeInHierarchy())
    _routineResetting = StartCoroutine(ResetAfter(delay));
  else
    Reset();
}

Engine::Routine NavMeshFlying::ResetAfter(float delay) {
  co_await Engine::WaitForSeconds(delay);
  // This routine is about to finish, so its handle is dropped first and a later ResetParameters
  // does not try to stop it.
  _routineResetting = {};
  Reset();
}

void NavMeshFlying::Reset() {
  flyingAltitude.SetValue(_baseAltitude);
  upSpeed.SetValue(_baseUpSpeed);
  downSpeed.SetValue(_baseDownSpeed);
}

void NavMeshFlying::Reflect(Engine::TypeBuilder<NavMeshFlying>& t) {
  t.Base<Engine::Behaviour>()
      .Field("flyingAltitude", &NavMeshFlying::flyingAltitude)
      .Field("upSpeed", &NavMeshFlying::upSpeed)
      .Field("downSpeed", &NavMeshFlying::downSpeed)
      .Method("SetCanFly", &NavMeshFlying::SetCanFly)
      .Method("OnEndMovingForce", &NavMeshFlying::OnEndMovingForce)
      .Method("SetAltitude", &NavMeshFlying::SetAltitude)
      .Method("SetUpSpeed", &NavMeshFlying::SetUpSpeed)
      .Method("SetDownSpeed", &NavMeshFlying::SetDownSpeed)
      .Method("ResetParameters", &NavMeshFlying::ResetParameters);
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::NavMeshFlying, "NavMeshFlying")
