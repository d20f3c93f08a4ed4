/*
 * Puts a countdown in front of an ordinary shop button. SetTimer stores whether time is left and
 * writes the text, but the rows on screen change only when UpdateUI next runs. While the timer is
 * on, UpdateUI and OnClick bypass the base button; once it is off, both go back to it.
 */
#include "game/Gameplay/Shop/TimerButtonUI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/Graphics.h"
#include "game/GameUI/MyButton.h"

namespace Gameplay::Shop {

void TimerButtonUI::Awake() {
  ShopButtonUI::Awake();
  // The egg row is not a price row here: a farm's feeding never asks for eggs.
  for (const auto* bar :
       {&woodPriceBar, &rockPriceBar, &bonePriceBar, &skullPriceBar, &gemPriceBar, &adPriceBar, &freePriceBar})
    if (*bar) _priceBars.push_back(*bar);
}

void TimerButtonUI::OnClick() {
  if (!_timerOn) ShopButtonUI::OnClick();
}

// The base update is skipped while the timer runs, so it cannot bring price rows back over the
// countdown.
void TimerButtonUI::UpdateUI() {
  if (_timerOn) {
    if (_isInteractive) SetInteractive(false);
    EnableTimer(true);
    return;
  }
  ShopButtonUI::UpdateUI();
  if (Engine::GameObject* bar = timerBar.Get()) bar->SetActive(false);
}

// Turning the timer off hides only its own bar; the price rows are left as they are.
void TimerButtonUI::EnableTimer(bool on) {
  if (Engine::GameObject* bar = timerBar.Get()) bar->SetActive(on);
  if (!on) return;
  for (const auto& row : _priceBars)
    if (Engine::GameObject* hidden = row.Get()) hidden->SetActive(false);
}

// Negative time counts as zero, 90.5 gives "01:30", and 6000 widens to "100:00" because minutes
// are not wrapped into hours.
std::string TimerButtonUI::FormatTime(float seconds) {
  // Halves go to the even second, as the countdowns elsewhere in the game round.
  const auto whole = static_cast<long long>(std::nearbyint(std::max(seconds, 0.0f)));
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

// At 0.4 seconds the text already reads "00:00", yet the timer is still on and blocks clicks.
void TimerButtonUI::SetTimer(float seconds) {
  _timerOn = seconds > 0.0f;
  if (Engine::Text* text = timerText.Get()) text->SetText(FormatTime(seconds));
}

void TimerButtonUI::Reflect(Engine::TypeBuilder<TimerButtonUI>& t) {
  t.Base<ShopButtonUI>().Field("timerBar", &TimerButtonUI::timerBar).Field("timerText", &TimerButtonUI::timerText);
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::TimerButtonUI, "TimerButtonUI")
