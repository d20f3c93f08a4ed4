#pragma once
// Our local stand-in for an ad mediation SDK: there is no ad network in this game, so this
// component offers the SDK operations and notifications the bridge uses and plays every ad as a
// full-screen panel with a countdown and a close button. How each ad ends is `outcome` (the
// program's `--ads` overrides it). Times are real seconds, so the panel runs while the game is
// paused; headless, an ad ends by itself after its time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"

namespace Engine {
class Button;
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Harbinvale::MyAds {

// complete: the ad plays to its end (a rewarded one grants its reward); skip: the viewer closes it
// early; fail: it cannot be displayed; unavailable: no ad ever loads.
#define AD_OUTCOME_MEMBERS(MEMBER) \
  MEMBER(Complete)                 \
  MEMBER(Skip)                     \
  MEMBER(Fail)                     \
  MEMBER(Unavailable)
enum class AdOutcome { AD_OUTCOME_MEMBERS(ENGINE_ENUM_MEMBER) };

// "complete", "skip", "fail", "unavailable"; empty for anything else.
[[nodiscard]] std::optional<AdOutcome> ParseAdOutcome(std::string_view text);

class SimulatedMediation final : public Engine::Behaviour {
public:
  AdOutcome outcome = AdOutcome::Complete;
  float loadSeconds = 1.0f;
  float interstitialSeconds = 30.0f;
  float rewardedSeconds = 30.0f;
  // When the close button appears, and when a skipping viewer presses it.
  float closeButtonSeconds = 5.0f;
  float skipSeconds = 5.0f;

  Engine::Ref<Engine::GameObject> panel;
  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> countdown;
  Engine::Ref<Engine::Button> closeButton;
  Engine::Ref<Engine::GameObject> banner;

  // Overrides `outcome` of every simulation in the process (the program's --ads); empty: none.
  static void SetOutcomeOverride(std::optional<AdOutcome> value) noexcept { _override = value; }
  [[nodiscard]] AdOutcome Outcome() const noexcept { return _override.value_or(outcome); }
  // How the live simulation ends its ads (for a player bot that only watches ads that pay); empty
  // when none lives.
  [[nodiscard]] static std::optional<AdOutcome> LiveOutcome() noexcept {
    return _live ? std::optional<AdOutcome>(_live->Outcome()) : std::nullopt;
  }

  // --- SDK operations ---
  // An SDK key is 86 letters, digits, '-' or '_'; with any other, initialisation fails.
  void SetSdkKey(std::string key) { _sdkKey = std::move(key); }
  void Initialize();
  [[nodiscard]] bool IsInitialized() const noexcept { return _initialized; }
  void ShowMediationDebugger();
  void CreateBanner(std::string_view adUnitId);
  void ShowBanner(std::string_view adUnitId);
  void HideBanner(std::string_view adUnitId);
  void LoadInterstitial(std::string_view adUnitId);
  [[nodiscard]] bool IsInterstitialReady(std::string_view adUnitId) const;
  void ShowInterstitial(std::string_view adUnitId, std::string_view placement);
  void LoadRewardedAd(std::string_view adUnitId);
  [[nodiscard]] bool IsRewardedAdReady(std::string_view adUnitId) const;
  void ShowRewardedAd(std::string_view adUnitId, std::string_view placement);
  // The viewer's close button (also pressed by a click on the panel's button).
  void PressClose() noexcept { _closePressed = true; }

  // --- SDK notifications (ad unit first; error codes as numbers) ---
  Engine::Event<> OnSdkInitialized;
  Engine::Event<std::string_view> OnInterstitialLoaded;
  Engine::Event<std::string_view, int> OnInterstitialLoadFailed;
  Engine::Event<std::string_view, int> OnInterstitialFailedToDisplay;
  Engine::Event<std::string_view> OnInterstitialHidden;
  Engine::Event<std::string_view> OnRewardedLoaded;
  Engine::Event<std::string_view, int> OnRewardedLoadFailed;
  Engine::Event<std::string_view, int> OnRewardedFailedToDisplay;
  Engine::Event<std::string_view> OnRewardedDisplayed;
  Engine::Event<std::string_view> OnRewardedClicked;
  Engine::Event<std::string_view> OnRewardedHidden;
  Engine::Event<std::string_view, std::string_view, int> OnRewardedReceivedReward;

  // Real time of every load request, by kind: what the bridge's retries look like from here.
  [[nodiscard]] const std::vector<double>& InterstitialLoadTimes() const noexcept { return _interstitialLoads; }
  [[nodiscard]] const std::vector<double>& RewardedLoadTimes() const noexcept { return _rewardedLoads; }
  [[nodiscard]] bool IsShowing() const noexcept { return _showing; }

  static constexpr int kNoFill = 204;
  static constexpr int kDisplayFailed = -23;

  static void Reflect(Engine::TypeBuilder<SimulatedMediation>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  enum class Kind { Interstitial, Rewarded };
  struct Unit {
    std::string id;
    bool loading = false;
    bool ready = false;
  };

  Engine::Routine InitializeRoutine();
  Engine::Routine LoadRoutine(Kind kind);
  Engine::Routine ShowRoutine(Kind kind, std::string placement);
  void SetPanel(bool visible, std::string_view heading);
  Unit& UnitOf(Kind kind) noexcept { return kind == Kind::Interstitial ? _interstitial : _rewarded; }

  static inline std::optional<AdOutcome> _override;
  static inline SimulatedMediation* _live = nullptr;
  std::string _sdkKey;
  bool _initialized = false;
  bool _showing = false;
  bool _closePressed = false;
  Unit _interstitial;
  Unit _rewarded;
  std::string _bannerId;
  std::vector<double> _interstitialLoads;
  std::vector<double> _rewardedLoads;
  Engine::Subscription _closeClicked;
};

}  // namespace Harbinvale::MyAds

ENGINE_ENUM_NAMES_OF(Harbinvale::MyAds::AdOutcome, AD_OUTCOME_MEMBERS)
#undef AD_OUTCOME_MEMBERS
