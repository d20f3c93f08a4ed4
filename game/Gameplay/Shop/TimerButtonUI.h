#pragma once
// A shop button with a countdown (a farm's feeding): while its timer runs the button cannot be
// pressed and shows the time left in place of its prices.
#include <string>
#include <vector>

#include "game/Gameplay/Shop/ShopButtonUI.h"

namespace Gameplay::Shop {

class TimerButtonUI final : public ShopButtonUI {
public:
  Engine::Ref<Engine::GameObject> timerBar;
  Engine::Ref<Engine::Text> timerText;

  void OnClick() override;
  void UpdateUI() override;
  void EnableTimer(bool on);
  // The timer runs while `seconds` > 0; the text is the time rounded to whole seconds as "mm:ss".
  void SetTimer(float seconds);
  [[nodiscard]] bool IsTimerOn() const noexcept { return _timerOn; }
  [[nodiscard]] static std::string FormatTime(float seconds);

  static void Reflect(Engine::TypeBuilder<TimerButtonUI>& t);

protected:
  void Awake() override;

private:
  std::vector<Engine::Ref<Engine::GameObject>> _priceBars;
  bool _timerOn = false;
};

}  // namespace Gameplay::Shop
