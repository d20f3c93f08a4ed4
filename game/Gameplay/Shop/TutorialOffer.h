#pragma once
// A tutorial offer on a shop button: until the player has taken it once (a world flag per item
// kind), the button sells the free tutorial variant with a glowing background; the purchase
// (DeactivateFreeOffer, wired to the button's success callbacks) records the flag and puts the
// paid item back.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "engine/Tween/Tween.h"
#include "game/Common/ConstantsAndEnums/ItemType.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace Engine {
class GameObject;
class Image;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Tutorial {
struct WorldTriggers;
}

namespace Gameplay::Shop {

class ShopButtonUI;
class ShopItem;

class TutorialOffer final : public Engine::Behaviour {
public:
  Engine::Ref<ShopItem> tutorialItem, usualItem;
  Engine::Ref<ShopButtonUI> shopButton;
  Engine::Ref<Engine::Image> backgroundToAnimate;
  Engine::Ref<Engine::GameObject> adFreePrice;
  Common::ConstantsAndEnums::ItemType itemType = Common::ConstantsAndEnums::ItemType::HealthUp;
  Common::DataStructures::NumberVariables::FloatReference flexAnimationDuration;

  void ActivateFreeOffer();
  void ActivateUsualOffer();
  void DeactivateFreeOffer();
  // True while the kind's tutorial offer has not been taken; kinds without one count as taken.
  [[nodiscard]] bool TutorialOfferNotUsed(const Tutorial::WorldTriggers& worldTriggers) const;
  void SaveFreeOfferUsed();
  void Glow();
  void StopGlow();
  [[nodiscard]] bool IsFreeOfferActive() const noexcept { return _isFreeOfferActive; }
  // The world flag that records the kind's tutorial offer as taken; empty for other kinds.
  [[nodiscard]] static std::optional<std::string_view> UsedFlag(Common::ConstantsAndEnums::ItemType type);

  static void Reflect(Engine::TypeBuilder<TutorialOffer>& t);

protected:
  void Start() override;
  void OnDestroy() override { StopGlow(); }

private:
  bool _isFreeOfferActive = false;
  Engine::Tween _glow;
  glm::vec4 _rememberedColor{1.0f};
};

}  // namespace Gameplay::Shop
