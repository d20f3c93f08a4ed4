/*
 * Reacts to refused clicks on a button after a delay of Delay seconds. AfterDelay asks the shop
 * button whether the resources suffice by then; if not, it restarts the error shake and, when
 * guidance is configured, raises the shortage event and hands the item to ResourcesManager. Awake
 * makes the subscription and OnDestroy drops it.
 */
#include "game/Gameplay/Shop/ButtonRecourseLackShake.h"

#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/GameUI/MyButton.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Shop/ShopButtonUI.h"
#include "game/Gameplay/Shop/ShopItem.h"

namespace Gameplay::Shop {

void ButtonRecourseLackShake::Awake() {
  if (GameUI::MyButton* button = myButtonScript.Get()) {
    // The handler captures a Ref and tests it before use, so a click that comes after this
    // component is gone does nothing.
    Engine::Ref<ButtonRecourseLackShake> self(this);
    _refused = button->OnRefusedClick.Subscribe([self] {
      if (self) self->TryRestartShake();
    });
  }
}

void ButtonRecourseLackShake::TryRestartShake() {
  Invoke(
      "TryRestartShake", [this] { AfterDelay(); }, Delay);
}

void ButtonRecourseLackShake::AfterDelay() {
  ShopButtonUI* shop = shopButtonScript.Get();
  // The check happens here and not at the click, so resources that arrive during the 0.1 seconds
  // cancel the whole reaction.
  if (!shop || shop->CheckResourcesAvailability()) return;
  if (GameUI::MyButton* button = myButtonScript.Get()) button->RestartErrorShake();
  // The shake above does not depend on the guidance: without the flag or the shortage event it
  // still runs, but no target is set.
  if (!pointToForestIfNotEnough || !onNotEnoughResources) return;
  onNotEnoughResources->Raise();
  Gathering::ResourcesManager::SetTargetItem(shop->Item(), onEnoughResources.Get());
  Engine::Log::Info("SetTargetItem");
}

void ButtonRecourseLackShake::Reflect(Engine::TypeBuilder<ButtonRecourseLackShake>& t) {
  t.Base<Engine::Behaviour>()
      .Field("myButtonScript", &ButtonRecourseLackShake::myButtonScript)
      .Field("shopButtonScript", &ButtonRecourseLackShake::shopButtonScript)
      .Field("pointToForestIfNotEnough", &ButtonRecourseLackShake::pointToForestIfNotEnough)
      .Field("onNotEnoughResources", &ButtonRecourseLackShake::onNotEnoughResources)
      .Field("onEnoughResources", &ButtonRecourseLackShake::onEnoughResources)
      .Method("TryRestartShake", &ButtonRecourseLackShake::TryRestartShake);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::ButtonRecourseLackShake, "ButtonRecourseLackShake")
