/*
 * Plays the part of an SDK with coroutines and events. Initialize checks the key and, a frame
 * later, opens the way for loads, which are ignored until then. A load waits, sets the unit's
 * ready flag and reports the result; a show uses that flag up, runs the panel and reports how the
 * ad ended. The two kinds load independently but share one panel, so _showing admits a single ad
 * at a time. State is updated before events are raised, because handlers may call straight back
 * into the component.
 */
#include "game/Harbinvale/MyAds/SimulatedMediation.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Reflection.h"
#include "engine/UI/Button.h"
#include "engine/UI/Graphics.h"

namespace Harbinvale::MyAds {

namespace {

constexpr std::size_t kSdkKeyLength = 86;

// Both length and alphabet must match: 85 letters fail, and so do 86 characters with a space among
// them.
bool ValidSdkKey(std::string_view key) {
  return key.size() == kSdkKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
         });
}

}  // namespace

// The match is exact and case-sensitive: "skip" gives Skip, while "Skip" gives an empty result.
std::optional<AdOutcome> ParseAdOutcome(std::string_view text) {
  if (text == "complete") return AdOutcome::Complete;
  if (text == "skip") return AdOutcome::Skip;
  if (text == "fail") return AdOutcome::Fail;
  if (text == "unavailable") return AdOutcome::Unavailable;
  return std::nullopt;
}

// The first simulation to wake is the one LiveOutcome reports; later ones still work but do not
// replace it. Panel and banner start hidden whatever the scene holds.
void SimulatedMediation::Awake() {
  if (!_live) _live = this;
  if (closeButton) _closeClicked = closeButton->clicked.Subscribe([this] { PressClose(); });
  SetPanel(false, {});
  if (banner) banner->SetActive(false);
}

void SimulatedMediation::OnDestroy() {
  if (_live == this) _live = nullptr;
  _closeClicked.Reset();
}

void SimulatedMediation::Initialize() {
  // The key itself is never written anywhere.
  if (!ValidSdkKey(_sdkKey)) {
    Engine::Log::Error("Ad mediation: the SDK key is not 86 letters, digits, '-' or '_'; no ads are loaded");
    return;
  }
  StartCoroutine(InitializeRoutine());
}

Engine::Routine SimulatedMediation::InitializeRoutine() {
  co_await Engine::NextFrame();
  // Set before the event, since its handlers request ads at once and the load methods return early
  // while this is false.
  _initialized = true;
  OnSdkInitialized.Invoke();
}

void SimulatedMediation::ShowMediationDebugger() {
  Engine::Log::Info("Ad mediation debugger: local simulation, outcome " + Engine::EnumToString(Outcome()));
}

void SimulatedMediation::CreateBanner(std::string_view adUnitId) {
  _bannerId = adUnitId;
  if (banner) banner->SetActive(false);
}

// Does nothing until CreateBanner has stored a non-empty id and the same id is passed.
void SimulatedMediation::ShowBanner(std::string_view adUnitId) {
  if (banner && !_bannerId.empty() && adUnitId == _bannerId) banner->SetActive(true);
}

void SimulatedMediation::HideBanner(std::string_view adUnitId) {
  if (banner && adUnitId == _bannerId) banner->SetActive(false);
}

void SimulatedMediation::LoadInterstitial(std::string_view adUnitId) {
  // A request during a running load is dropped and not recorded, so each unit has at most one load
  // in flight.
  if (!_initialized || adUnitId.empty() || _interstitial.loading) return;
  _interstitial.id = adUnitId;
  _interstitial.loading = true;
  _interstitialLoads.push_back(Engine::Time::realtimeSinceStartup());
  StartCoroutine(LoadRoutine(Kind::Interstitial));
}

void SimulatedMediation::LoadRewardedAd(std::string_view adUnitId) {
  if (!_initialized || adUnitId.empty() || _rewarded.loading) return;
  _rewarded.id = adUnitId;
  _rewarded.loading = true;
  _rewardedLoads.push_back(Engine::Time::realtimeSinceStartup());
  StartCoroutine(LoadRoutine(Kind::Rewarded));
}

bool SimulatedMediation::IsInterstitialReady(std::string_view adUnitId) const {
  return _interstitial.ready && adUnitId == _interstitial.id;
}

bool SimulatedMediation::IsRewardedAdReady(std::string_view adUnitId) const {
  return _rewarded.ready && adUnitId == _rewarded.id;
}

Engine::Routine SimulatedMediation::LoadRoutine(Kind kind) {
  co_await Engine::WaitForSecondsRealtime(loadSeconds);
  Unit& unit = UnitOf(kind);
  // The flags are settled before the event so that a handler can show this ad or request another
  // load. The id is copied because such a load may overwrite the unit's own.
  unit.loading = false;
  const std::string id = unit.id;
  const bool fills = Outcome() != AdOutcome::Unavailable;
  unit.ready = fills;
  if (kind == Kind::Interstitial) {
    if (fills)
      OnInterstitialLoaded.Invoke(id);
    else
      OnInterstitialLoadFailed.Invoke(id, kNoFill);
  } else {
    if (fills)
      OnRewardedLoaded.Invoke(id);
    else
      OnRewardedLoadFailed.Invoke(id, kNoFill);
  }
}

void SimulatedMediation::ShowInterstitial(std::string_view adUnitId, std::string_view placement) {
  if (_showing || !IsInterstitialReady(adUnitId)) return;
  // One load pays for one show. The placement is copied into a string because the coroutine
  // outlives the caller's view.
  _interstitial.ready = false;
  StartCoroutine(ShowRoutine(Kind::Interstitial, std::string(placement)));
}

void SimulatedMediation::ShowRewardedAd(std::string_view adUnitId, std::string_view placement) {
  if (_showing || !IsRewardedAdReady(adUnitId)) return;
  _rewarded.ready = false;
  StartCoroutine(ShowRoutine(Kind::Rewarded, std::string(placement)));
}

Engine::Routine SimulatedMediation::ShowRoutine(Kind kind, std::string placement) {
  const bool rewarded = kind == Kind::Rewarded;
  const std::string id = UnitOf(kind).id;
  _showing = true;
  // Failure is decided once, at the start, and reported a frame later, so the caller finishes its
  // own show call first. The panel never opens.
  if (Outcome() == AdOutcome::Fail) {
    co_await Engine::NextFrame();
    _showing = false;
    if (rewarded)
      OnRewardedFailedToDisplay.Invoke(id, kDisplayFailed);
    else
      OnInterstitialFailedToDisplay.Invoke(id, kDisplayFailed);
    co_return;
  }
  if (rewarded) OnRewardedDisplayed.Invoke(id);
  SetPanel(true, (rewarded ? "Rewarded advertisement: " : "Advertisement: ") + placement);
  _closePressed = false;
  const float duration = rewarded ? rewardedSeconds : interstitialSeconds;
  float elapsed = 0.0f;
  bool closedEarly = false;
  for (;;) {
    const bool closable = elapsed >= closeButtonSeconds;
    // The outcome is read again on every pass. With skipSeconds 3 and closeButtonSeconds 5, the
    // press is made from 3 s on, but takes effect only at 5 s.
    if (Outcome() == AdOutcome::Skip && elapsed >= skipSeconds) _closePressed = true;
    // Tested before the press, so an ad that reaches its full time counts as complete even if
    // closed on the same pass.
    if (elapsed >= duration) break;
    if (_closePressed && closable) {
      closedEarly = true;
      break;
    }
    _closePressed = false;  // a press before the button shows does nothing
    // Rounding up means 29.3 of 30 s still reads 1; 0 is never shown because the loop has ended by
    // then.
    if (countdown) countdown->SetText(fmt::format("Ad ends in {} s", static_cast<int>(std::ceil(duration - elapsed))));
    if (closeButton) closeButton->gameObject()->SetActive(closable);
    co_await Engine::NextFrame();
    elapsed += Engine::Time::unscaledDeltaTime();
  }
  // The panel is down and _showing is false before the events, so a handler may start the next ad.
  SetPanel(false, {});
  _showing = false;
  if (rewarded) {
    // An early close forfeits the reward; otherwise it is granted before the hidden event.
    if (!closedEarly) OnRewardedReceivedReward.Invoke(id, "reward", 1);
    OnRewardedHidden.Invoke(id);
  } else {
    OnInterstitialHidden.Invoke(id);
  }
}

// The close button is hidden in both cases; while an ad runs, the countdown loop reveals it.
void SimulatedMediation::SetPanel(bool visible, std::string_view heading) {
  if (title) title->SetText(std::string(heading));
  if (closeButton) closeButton->gameObject()->SetActive(false);
  if (panel) panel->SetActive(visible);
}

void SimulatedMediation::Reflect(Engine::TypeBuilder<SimulatedMediation>& t) {
  // Each NonNegative follows the duration it limits.
  t.Base<Engine::Behaviour>()
      .Field("outcome", &SimulatedMediation::outcome)
      .Field("loadSeconds", &SimulatedMediation::loadSeconds)
      .NonNegative()
      .Field("interstitialSeconds", &SimulatedMediation::interstitialSeconds)
      .NonNegative()
      .Field("rewardedSeconds", &SimulatedMediation::rewardedSeconds)
      .NonNegative()
      .Field("closeButtonSeconds", &SimulatedMediation::closeButtonSeconds)
      .NonNegative()
      .Field("skipSeconds", &SimulatedMediation::skipSeconds)
      .NonNegative()
      .Field("panel", &SimulatedMediation::panel)
      .Field("title", &SimulatedMediation::title)
      .Field("countdown", &SimulatedMediation::countdown)
      .Field("closeButton", &SimulatedMediation::closeButton)
      .Field("banner", &SimulatedMediation::banner);
}

}  // namespace Harbinvale::MyAds

ENGINE_REGISTER_TYPE(Harbinvale::MyAds::SimulatedMediation, "SimulatedMediation")
