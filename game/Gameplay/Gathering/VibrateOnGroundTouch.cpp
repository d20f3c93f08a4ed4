/*
 * Gives a light haptic pulse on the first collision with an object on the Floor layer. The touch
 * count acts as a latch: once it is set, later collisions return at once.
 */
#include "game/Gameplay/Gathering/VibrateOnGroundTouch.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Collision.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/ConstantsAndEnums/MyHapticTypes.h"
#include "game/Harbinvale/MyVibration.h"

namespace Gameplay::Gathering {

void VibrateOnGroundTouch::OnCollisionEnter(const Engine::Collision& collision) {
  if (_touchCount != 0) return;
  // The floor is the collider's own object, not the body it may belong to.
  const Engine::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
  // Returning before the count is set means that hitting something else first does not use up the
  // one pulse.
  if (!other || other->layer() != Common::ConstantsAndEnums::Layers::Floor.index) return;
  _touchCount = 1;
  Harbinvale::MyVibration::Haptic(Common::ConstantsAndEnums::MyHapticTypes::LightImpact);
}

void VibrateOnGroundTouch::Reflect(Engine::TypeBuilder<VibrateOnGroundTouch>& t) {
  t.Base<Engine::Behaviour>();
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::VibrateOnGroundTouch, "VibrateOnGroundTouch")
