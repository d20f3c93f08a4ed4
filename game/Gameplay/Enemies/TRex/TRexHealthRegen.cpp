/*
 * Heals through the health reference when the roar start is announced. Awake subscribes if the
 * roar component is already referenced, and OnDestroy ends the subscription.
 */
#include "game/Gameplay/Enemies/TRex/TRexHealthRegen.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"
#include "game/Gameplay/Enemies/TRex/TRexRoarEvents.h"
#include "game/Gameplay/Health/Health.h"

void TRexHealthRegen::Awake() {
  auto* references = eventReferences.Get();
  if (auto* roar = references ? references->roarEvents.Get() : nullptr)
    _roar = roar->OnRoarStart.Subscribe([this] { Regenerate(); });
}

void TRexHealthRegen::OnDestroy() {
  _roar.Reset();
}

void TRexHealthRegen::Regenerate() {
  // The amount is read at each roar instead of being kept from Awake, so a changed value counts
  // from the next roar.
  if (health) health->AddHealthByPercentage(healthRegen.Value(), transform());
}

void TRexHealthRegen::Reflect(Engine::TypeBuilder<TRexHealthRegen>& t) {
  t.Base<Engine::Behaviour>()
      .Field("health", &TRexHealthRegen::health)
      .Field("healthRegen", &TRexHealthRegen::healthRegen)
      .Field("eventReferences", &TRexHealthRegen::eventReferences);
}

ENGINE_REGISTER_TYPE(TRexHealthRegen, "TRexHealthRegen")
