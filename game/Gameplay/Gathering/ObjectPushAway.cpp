/*
 * Moves an object to a fixed spot when its collider enters the trigger on a noticed layer, raising
 * one event before the move and one after it.
 */
#include "game/Gameplay/Gathering/ObjectPushAway.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/GameEvents/GameEvent.h"

namespace Gameplay::Gathering {

void ObjectPushAway::Start() {
  Engine::Destroy(gameObject(), LifetimeInSeconds);
}

void ObjectPushAway::OnTriggerEnter(Engine::Collider& other) {
  const int layer = other.gameObject()->layer();
  // Bit n of the mask stands for layer n: a mask of 8 lets only layer 3 through, and the default 0
  // lets nothing through.
  if ((noticeLayers & (1 << layer)) == 0) return;
  if (auto* entered = onPlayerEneterRestrictedArea.Get()) entered->Raise();
  // A listener called by the first event still sees the object where it entered, so the move must
  // stay between the two events.
  if (const Engine::Transform* spot = pushSpot.Get()) other.transform()->SetPosition(spot->position());
  if (auto* left = onPlayerLeftRestrictedArea.Get()) left->Raise();
}

void ObjectPushAway::Reflect(Engine::TypeBuilder<ObjectPushAway>& t) {
  t.Base<Engine::Behaviour>()
      .Field("noticeLayers", &ObjectPushAway::noticeLayers)
      .Field("pushSpot", &ObjectPushAway::pushSpot)
      .Field("onPlayerEneterRestrictedArea", &ObjectPushAway::onPlayerEneterRestrictedArea)
      .Field("onPlayerLeftRestrictedArea", &ObjectPushAway::onPlayerLeftRestrictedArea);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::ObjectPushAway, "ObjectPushAway")
