/*
 * Searches the space around itself each frame and passes every Pickup found to the derived class's
 * PickUp. Start must run first, because the buffer it sizes also caps how many colliders one
 * search returns.
 */
#include "game/Gameplay/Gathering/Picker.h"

#include <algorithm>
#include <span>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Gathering/Pickup.h"

namespace Gameplay::Gathering {

void Picker::Start() {
  // A negative count would turn into a huge size in the cast, hence the clamp to 0, which makes
  // Update return early.
  _pickablesAround.assign(static_cast<std::size_t>(std::max(0, maximumPickCount.Value())), nullptr);
  _pickupMask = Common::ConstantsAndEnums::LayerController::CombineLayers(pickupLayer);
}

void Picker::Update() {
  if (_pickablesAround.empty()) return;
  const int found = Engine::Physics::OverlapSphereNonAlloc(transform()->position(), pickRadius.Value(),
                                                           std::span<Engine::Collider*>(_pickablesAround), _pickupMask);
  for (int i = 0; i < found; ++i) {
    Engine::Collider* collider = _pickablesAround[static_cast<std::size_t>(i)];
    // The search ran before the loop, so an earlier PickUp may have destroyed a collider that is
    // still in the buffer.
    if (!collider || collider->IsDestroyed()) continue;
    if (Pickup* pickup = collider->gameObject()->GetComponent<Pickup>()) PickUp(*pickup);
  }
}

void Picker::Reflect(Engine::TypeBuilder<Picker>& t) {
  t.Base<Engine::Behaviour>()
      .Field("pickRadius", &Picker::pickRadius)
      .NonNegative()
      .Field("maximumPickCount", &Picker::maximumPickCount)
      .NonNegative()
      .Field("pickupLayer", &Picker::pickupLayer);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::Picker, "Picker")
