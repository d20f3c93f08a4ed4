/*
 * Answers hits and steering with two timed routines. A hit reaches TurnToEnemy, which fixes a
 * direction and starts Turn; that enables the component for a second, and Update rotates the
 * player while it lasts. Steering starts Pause instead, and hits are ignored until
 * _reactionDelayed is cleared, though a turn already under way goes on.
 */
#include "game/Gameplay/Gathering/AutoBattle.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Movement/Rotator.h"
#include "game/Gameplay/Player/PlayerMove.h"
#include "game/Gameplay/Vision/VisualInputToAnimationPlayer.h"

namespace Gameplay::Gathering {

void AutoBattle::Awake() {
  if (movement) _joystick = movement->onPlayerMovedByJoystick.Subscribe([this] { DelayAutoGathering(); });
  if (health) _damage = health->OnSufferDamage.Subscribe([this](Engine::Transform* author) { TurnToEnemy(author); });
  SetEnabled(false);  // idle until hit
}

void AutoBattle::OnDestroy() {
  _joystick.Reset();
  _damage.Reset();
}

void AutoBattle::Update() {
  if (rotator && !PlayerDead()) rotator->Rotate(transform(), _rotationTarget);
}

void AutoBattle::DelayAutoGathering() {
  // The older pause has to go, or its end would clear the flag too early: steering at 0 s and 0.3
  // s holds reactions back until 0.8 s, not 0.5 s.
  if (_pause) StopCoroutine(_pause);
  _reactionDelayed = true;
  _pause = gameObject()->activeInHierarchy() ? StartCoroutine(Pause()) : Engine::RoutineHandle{};
}

void AutoBattle::StopGatheringDelay() {
  if (_pause) StopCoroutine(_pause);
  _pause = {};
  _reactionDelayed = false;
}

void AutoBattle::TurnToEnemy(Engine::Transform* damageAuthor) {
  if (_reactionDelayed || !damageAuthor || PlayerDead()) return;
  if (visualInputToAnimation && visualInputToAnimation->enemyAhead) return;
  // An older turn left running would disable the component in the middle of the new one.
  if (_turn) StopCoroutine(_turn);
  glm::vec3 toAuthor = damageAuthor->position() - transform()->position();
  // Without height the player turns only about the vertical axis: an offset of (3, 5, 4) becomes
  // (3, 0, 4), length 5, direction (0.6, 0, 0.8). An author straight above gives a zero vector
  // instead of a division by zero.
  toAuthor.y = 0.0f;
  const float length = glm::length(toAuthor);
  _rotationTarget = length > 0.0f ? toAuthor / length : glm::vec3(0.0f);
  _turn = gameObject()->activeInHierarchy() ? StartCoroutine(Turn()) : Engine::RoutineHandle{};
}

void AutoBattle::StopRotation() {
  if (_turn) StopCoroutine(_turn);
  _turn = {};
  SetEnabled(false);
}

bool AutoBattle::PlayerDead() const {
  return movement && movement->PlayerDead();
}

Engine::Routine AutoBattle::Pause() {
  co_await Engine::WaitForSeconds(ReactionPause);
  _reactionDelayed = false;
  _pause = {};
}

Engine::Routine AutoBattle::Turn() {
  SetEnabled(true);
  co_await Engine::WaitForSeconds(TurnDuration);
  SetEnabled(false);
  _turn = {};
}

void AutoBattle::Reflect(Engine::TypeBuilder<AutoBattle>& t) {
  t.Base<Engine::Behaviour>()
      .Field("movement", &AutoBattle::movement)
      .Field("health", &AutoBattle::health)
      .Field("rotator", &AutoBattle::rotator)
      .Field("visualInputToAnimation", &AutoBattle::visualInputToAnimation)
      .Method("TurnToEnemy", &AutoBattle::TurnToEnemy)
      .Method("DelayAutoGathering", &AutoBattle::DelayAutoGathering)
      .Method("StopGatheringDelay", &AutoBattle::StopGatheringDelay)
      .Method("StopRotation", &AutoBattle::StopRotation);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::AutoBattle, "AutoBattle")
