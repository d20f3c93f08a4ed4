/*
 * Sets an offer button active or inactive from the world's triggers when the component is enabled,
 * and acts only for the Rampage kind.
 */
#include "game/Gameplay/Shop/LoadConditionalItemOffer.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Levels/WorldProgress.h"

namespace Gameplay::Shop {

void LoadConditionalItemOffer::OnEnable() {
  // The flag is read only at this moment, so a free offer used while the component stays enabled
  // changes the button at the next enable.
  if (itemType != Common::ConstantsAndEnums::ItemType::Rampage) return;
  if (Engine::GameObject* button = itemShopButton.Get())
    button->SetActive(Levels::WorldProgress::Get().WorldTriggers().isRampageFreeOfferUsed);
}

void LoadConditionalItemOffer::Reflect(Engine::TypeBuilder<LoadConditionalItemOffer>& t) {
  t.Base<Engine::Behaviour>()
      .Field("itemShopButton", &LoadConditionalItemOffer::itemShopButton)
      .Field("itemType", &LoadConditionalItemOffer::itemType);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::LoadConditionalItemOffer, "LoadConditionalItemOffer")
