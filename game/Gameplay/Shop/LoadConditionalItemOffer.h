#pragma once
// Shows an offer's button only once its tutorial offer has been used: the paid rampage (the gem
// offering) appears after the free one was taken. Other kinds change nothing.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/ItemType.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Shop {

class LoadConditionalItemOffer final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::GameObject> itemShopButton;
  Common::ConstantsAndEnums::ItemType itemType = Common::ConstantsAndEnums::ItemType::Rampage;

  static void Reflect(Engine::TypeBuilder<LoadConditionalItemOffer>& t);

protected:
  void OnEnable() override;
};

}  // namespace Gameplay::Shop
