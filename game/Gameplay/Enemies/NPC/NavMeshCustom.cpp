/*
 * Mirrors the start and stop events of the NavMeshSpeedAnimationNotifier beside it into one
 * animator boolean. Awake finds the notifier and takes over its animator, OnEnable subscribes to
 * both events, and SetMoving records the state so that SetAnim can carry it over to another
 * boolean.
 */
#include "game/Gameplay/Enemies/NPC/NavMeshCustom.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/NPC/NavMeshSpeedAnimationNotifier.h"

namespace Gameplay::Enemies::NPC {

void NavMeshCustom::Awake() {
  // Hashed once here: a later direct write to anim does not reach the animator, only SetAnim
  // renews the hash.
  _animHash = Engine::Animator::StringToHash(anim);
  _animationNotifier = GetComponent<NavMeshSpeedAnimationNotifier>();
  if (!_animationNotifier) {
    Engine::Log::Error("NavMeshCustom on '" + gameObject()->name() +
                       "' has no NavMeshSpeedAnimationNotifier beside it");
    return;
  }
  _animator = _animationNotifier->animator;
}

void NavMeshCustom::OnEnable() {
  if (!_animationNotifier) return;
  _start = _animationNotifier->OnMovingStart.Subscribe([this] { SetMoving(true); });
  _end = _animationNotifier->OnMovingEnd.Subscribe([this] { SetMoving(false); });
}

void NavMeshCustom::OnDisable() {
  _start.Reset();
  _end.Reset();
  StopAllCoroutines();
}

void NavMeshCustom::SetMoving(bool moving) {
  _moving = moving;
  if (_animator) _animator->SetBool(_animHash, moving);
}

void NavMeshCustom::SetAnim(const std::string& value) {
  // The old boolean has to go down while _animHash still points at it, or it would stay up. Moving
  // on "isWalking", SetAnim("isRunning") sets isWalking to false and then isRunning to true.
  if (_moving && _animator) _animator->SetBool(_animHash, false);
  anim = value;
  _animHash = Engine::Animator::StringToHash(anim);
  if (_animator) _animator->SetBool(_animHash, _moving);
}

void NavMeshCustom::Reflect(Engine::TypeBuilder<NavMeshCustom>& t) {
  t.Base<Engine::Behaviour>().Field("anim", &NavMeshCustom::anim).Method("SetAnim", &NavMeshCustom::SetAnim);
}

}  // namespace Gameplay::Enemies::NPC

ENGINE_REGISTER_TYPE(Gameplay::Enemies::NPC::NavMeshCustom, "NavMeshCustom")
