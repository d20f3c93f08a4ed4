/*
 * Turns joystick input into one movement step per physics tick for the player's character
 * controller. FixedUpdate reads the stick only while the global input flag is on, an input service
 * was found and the player is alive, raises the joystick events, then passes the vector to
 * CharacterMove, which moves, turns and animates. Awake must run first, since it looks up the
 * input service and caches the running force that every step uses.
 */
#include "game/Gameplay/Player/PlayerMove.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/BoolVariable.h"
#include "game/Common/GameEvents/GlobalBools.h"
#include "game/Gameplay/Player/IInputService.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::Player {
namespace {
// Compared with the squared deflection that ReadJoystick returns, so the stick must be pushed
// beyond about 0.01 to count: 0.01 * 0.01 = 0.0001.
constexpr float MinDeflectedMove = 0.0001f;

Common::DataStructures::NumberVariables::BoolVariable* PlayerInputFlag() {
  auto* globals = Common::GameEvents::GlobalBools::Instance();
  return globals ? globals->PlayerInput() : nullptr;
}
}  // namespace

void PlayerMove::Awake() {
  _inputService = Infrastructure::Services::ServiceContext::TryGet<IInputService>();
  if (!_inputService) Engine::Log::Error("PlayerMove on '" + gameObject()->name() + "' found no input service");
  LoadForceValue();
}

void PlayerMove::FixedUpdate() {
  glm::vec3 input(0.0f);
  auto* flag = PlayerInputFlag();
  // A missing flag counts as input switched off. Death also zeroes the input, which clears
  // _controlledByJoystick below, so a stick still held at revival raises onControlledByJoystick
  // again.
  if (flag && flag->Value() && _inputService && !PlayerDead()) input = ReadJoystick(*_inputService);

  if (glm::length(input) > MinDeflectedMove) {
    onPlayerMovedByJoystick.Invoke();
    if (!_controlledByJoystick) {
      onControlledByJoystick.Invoke();
      _controlledByJoystick = true;
    }
  } else {
    _controlledByJoystick = false;
  }
  CharacterMove(input);  // with no input too, so that the fall goes on
}

glm::vec3 PlayerMove::ReadJoystick(const IInputService& input) {
  const float h = input.Horizontal();
  const float v = input.Vertical();
  const glm::vec3 direction = glm::vec3(1.0f, 0.0f, 0.0f) * h + glm::vec3(0.0f, 0.0f, 1.0f) * v;
  // For h = 0.3 and v = 0.4 the length is 0.5, so the result is (0.15, 0, 0.2) with length 0.25:
  // half deflection walks at a quarter of full speed.
  return direction * glm::length(glm::vec2(h, v));
}

void PlayerMove::CharacterMove(glm::vec3 directionParallelToGround) {
  if (PlayerDead()) directionParallelToGround = glm::vec3(0.0f);
  // The running force comes from the cache and changes only through LoadForceValue, while gravity
  // is read afresh on every step.
  const glm::vec3 step =
      _cachedForceValue * directionParallelToGround + gravityForce.Value() * glm::vec3(0.0f, -1.0f, 0.0f);
  if (mover) mover->Move(characterController.Get(), step);
  CharacterRotate(directionParallelToGround);
  if (animator) animator->SetFloat(RunningSpeed, glm::length(directionParallelToGround));
}

void PlayerMove::CharacterRotate(glm::vec3 directionParallelToGround) {
  if (PlayerDead()) return;
  const float length = glm::length(directionParallelToGround);
  // Normalised by hand because dividing a zero vector by its length would give NaN; the rotator
  // receives a zero direction when there is no input.
  const glm::vec3 direction = length > 0.0f ? directionParallelToGround / length : glm::vec3(0.0f);
  if (rotator) rotator->Rotate(transform(), direction);
}

bool PlayerMove::PlayerDead() const {
  // An object without a Player component counts as alive.
  const Player* player = GetComponent<Player>();
  return player && player->IsDead();
}

void PlayerMove::LoadForceValue() {
  _cachedForceValue = runningForce.Value();
}

void PlayerMove::SetStealth(bool value) {
  if (animator) animator->SetBool(Stealth, value);
  LoadForceValue();
}

void PlayerMove::SetPlayerInput(bool value) {
  if (auto* flag = PlayerInputFlag()) flag->SetValue(value);
}

void PlayerMove::Reflect(Engine::TypeBuilder<PlayerMove>& t) {
  t.Base<Engine::Behaviour>()
      .Field("mover", &PlayerMove::mover)
      .Field("rotator", &PlayerMove::rotator)
      .Field("runningForce", &PlayerMove::runningForce)
      .Field("gravityForce", &PlayerMove::gravityForce)
      .Field("characterController", &PlayerMove::characterController)
      .Field("animator", &PlayerMove::animator)
      .Field("onControlledByJoystick", &PlayerMove::onControlledByJoystick)
      .Method("LoadForceValue", &PlayerMove::LoadForceValue)
      .Method("SetStealth", &PlayerMove::SetStealth)
      .Method("SetPlayerInput", &PlayerMove::SetPlayerInput);
}

}  // namespace Gameplay::Player

ENGINE_REGISTER_TYPE(Gameplay::Player::PlayerMove, "PlayerMove")
