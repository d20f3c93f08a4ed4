/*
 * Logs the configured message when an object tagged as the player enters the trigger; anything
 * else that enters is ignored, and nothing here starts a change of level.
 */
#include "game/Gameplay/Levels/ClosedPassage.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/ConstantsAndEnums/Tags.h"

namespace Gameplay::Levels {

void ClosedPassage::OnTriggerEnter(Engine::Collider& other) {
  if (other.gameObject()->CompareTag(Common::ConstantsAndEnums::Tags::Player)) Engine::Log::Info(message);
}

void ClosedPassage::Reflect(Engine::TypeBuilder<ClosedPassage>& t) {
  t.Base<Engine::Behaviour>().Field("message", &ClosedPassage::message);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::ClosedPassage, "ClosedPassage")
