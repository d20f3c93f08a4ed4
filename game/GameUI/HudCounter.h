#pragma once
// A label of the minimal HUD: shows the player's amount of one resource (less what is flying to a
// construction site), their hit points or the level's name, refreshed every frame, and pops (a
// short scale-up) when an amount grows.
#include "engine/Core/Behaviour.h"
#include "engine/Core/EnumNames.h"
#include "engine/UI/Graphics.h"
#include "engine/UI/RectTransform.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Building {
class BuildingConstructer;
}
namespace Gameplay::Player {
class Player;
}

namespace GameUI {

#define HUD_VALUE_MEMBERS(MEMBER) \
  MEMBER(Resource)                \
  MEMBER(HitPoints)               \
  MEMBER(LevelName)
enum class HudValue { HUD_VALUE_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace GameUI

ENGINE_ENUM_NAMES_OF(GameUI::HudValue, HUD_VALUE_MEMBERS)
#undef HUD_VALUE_MEMBERS

namespace GameUI {

class HudCounter final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::Text> text;
  HudValue value = HudValue::Resource;
  Common::ConstantsAndEnums::PickupType resource = Common::ConstantsAndEnums::PickupType::Wood;
  Engine::Ref<Engine::RectTransform> pop;  // scaled up briefly when the amount grows (optional)

  // The text for the current state of the game.
  [[nodiscard]] std::string CurrentText();

  static void Reflect(Engine::TypeBuilder<HudCounter>& t);

protected:
  void LateUpdate() override;

private:
  Engine::Ref<Gameplay::Player::Player> _player;
  Engine::Ref<Gameplay::Building::BuildingConstructer> _constructer;
  int _framesToLookup = 0;  // a missing constructer is looked for now and then, not every frame
  long long _shown = -1;
  float _popTime = 0.0f;
  glm::vec2 _baseSize{0.0f};
};

}  // namespace GameUI
