/*
 * Steers the character towards currentTarget from FixedUpdate. A missing target, a delay or a dead
 * player skips the whole step, while a false CanMove holds back only the walking: the arrival
 * check and the turning still run.
 */
#include "game/Gameplay/Gathering/AutoMove.h"

#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Player/PlayerMove.h"
#include "game/Gameplay/Vision/VisualInputToAnimationPlayer.h"

namespace Gameplay::Gathering {

void AutoMove::FixedUpdate() {
  // A dead player stays where it fell until its revival; the target is kept for then.
  if (!currentTarget || _gatheringDelayed || (movement && movement->PlayerDead())) return;

  glm::vec3 toTarget = currentTarget->position() - transform()->position();
  toTarget.y = 0.0f;
  const float distance = glm::length(toTarget);
  const glm::vec3 direction = distance > 0.0f ? toTarget / distance : glm::vec3(0.0f);

  _relevantStoppingDistance =
      visualInput && visualInput->hitVisionEntered ? hitStoppingDistance.Value() : kickStoppingDistance.Value();

  if (distance > _relevantStoppingDistance && CanMove() && movement) movement->CharacterMove(direction);

  const bool reachedNow = distance <= _relevantStoppingDistance;
  // Only a change counts, so OnReached is not repeated while standing there: with a stopping
  // distance of 2, distances of 2.5, 2.0 and 1.5 invoke it once, at 2.0.
  if (reachedNow != _reached) {
    _reached = reachedNow;
    if (_reached) OnReached.Invoke();
  }
  if (movement) movement->CharacterRotate(direction);
}

void AutoMove::OnDisable() {
  currentTarget.Reset();
  // Left set, this would keep the next arrival silent if the new target is already within reach.
  _reached = false;
}

void AutoMove::Reflect(Engine::TypeBuilder<AutoMove>& t) {
  t.Base<Engine::Behaviour>()
      .Field("movement", &AutoMove::movement)
      .Field("visualInput", &AutoMove::visualInput)
      .Field("hitStoppingDistance", &AutoMove::hitStoppingDistance)
      .NonNegative()
      .Field("kickStoppingDistance", &AutoMove::kickStoppingDistance)
      .NonNegative()
      .Field("OnReached", &AutoMove::OnReached);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::AutoMove, "AutoMove")
