#include "game/GameUI/HudCounter.h"

#include <algorithm>
#include <exception>

#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Building/BuildingConstructer.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace GameUI {
namespace {
constexpr float kPopSeconds = 0.25f;
constexpr float kPopScale = 0.25f;
}  // namespace

std::string HudCounter::CurrentText() {
  switch (value) {
    case HudValue::Resource: {
      long long amount = 0;
      try {
        amount = Gameplay::Gathering::ResourcesManager::GetResourceAmount(resource);
        // What is on its way to a construction site is no longer the player's to spend.
        if (!_constructer && --_framesToLookup <= 0) {
          _framesToLookup = 30;
          // Only a woken constructer can be on an active object: with none there is nothing to walk.
          if (Gameplay::Building::BuildingConstructer::AwakeCount() > 0)
            _constructer = Engine::FindObjectOfType<Gameplay::Building::BuildingConstructer>();
        }
        if (_constructer) amount = std::max(0LL, amount - _constructer->InFlight(resource));
      } catch (const std::exception&) {
        // Before the game's services exist there is nothing to count yet.
      }
      if (_shown >= 0 && amount > _shown) _popTime = kPopSeconds;
      _shown = amount;
      return std::to_string(amount);
    }
    case HudValue::HitPoints: {
      if (!_player) _player = Engine::FindObjectOfType<Gameplay::Player::Player>();
      if (!_player || !_player->health) return "";
      return std::to_string(_player->health->GetCurrentHp()) + "/" + std::to_string(_player->health->GetMaxHp());
    }
    case HudValue::LevelName: {
      auto* level = Infrastructure::StateMachine::States::PrefabLevelLoadingState::CurrentLevel();
      return level ? Engine::EnumToString(level->levelName) : "";
    }
  }
  return "";
}

void HudCounter::LateUpdate() {
  std::string shown = CurrentText();
  if (text && text->text != shown) text->SetText(std::move(shown));
  if (!pop) return;
  if (_baseSize == glm::vec2(0.0f)) _baseSize = pop->sizeDelta;
  _popTime = std::max(0.0f, _popTime - Engine::Time::unscaledDeltaTime());
  const float k = _popTime / kPopSeconds;  // 1 at the gain, 0 when settled
  pop->sizeDelta = _baseSize * (1.0f + kPopScale * k);
}

void HudCounter::Reflect(Engine::TypeBuilder<HudCounter>& t) {
  t.Base<Engine::Behaviour>()
      .Field("text", &HudCounter::text)
      .Field("value", &HudCounter::value)
      .Field("resource", &HudCounter::resource)
      .Field("pop", &HudCounter::pop);
}

}  // namespace GameUI

ENGINE_REGISTER_TYPE(GameUI::HudCounter, "HudCounter")
