#pragma once
// The game-facing side of advertisements. Callers use the class-wide operations only; whether an ad
// may be shown, pausing the game during an interstitial, reporting every outcome to analytics and
// handing the caller's continuation back are decided here. A mediation bridge fills the four action
// slots and answers through the callback operations, so another bridge plugs in without touching
// the callers.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Harbinvale::MyAds {

class MyAdsManager final : public Engine::Behaviour {
public:
  using InterstitialContinuation = std::function<void()>;
  using RewardedContinuation = std::function<void(bool gotReward)>;
  using AvailabilityListener = std::function<void(bool rewardedAvailable)>;

  // Cooldown before the first interstitial, after every ad that closes, and whether an
  // interstitial shows by itself once the cooldown has run out.
  float interstitialFirstTimer = 60.0f;
  float interstitialLoopTimer = 40.0f;
  bool interstitialAutoShow = false;
  // The page the connection check asks for before an interstitial.
  std::string connectionCheckAddress;

  // --- callers ---

  // Runs `interstitialClosed` exactly once: at once when no interstitial may be shown (cooldown,
  // none loaded, an ad on screen), else when it closes, whatever the outcome. The game's scaled
  // time stands still while it shows. With `caller`, the continuation is dropped if that object
  // is gone by then.
  static void InterstitialShow(InterstitialContinuation interstitialClosed, std::string_view placeName,
                               const Engine::Object* caller = nullptr);
  // Runs `rewardedClosed` exactly once, with true only when the reward was granted. The game is not
  // paused. With `caller`, the continuation is dropped if that object is gone by then.
  static void RewardedShow(RewardedContinuation rewardedClosed, std::string_view placeName,
                           const Engine::Object* caller = nullptr);
  // Follows whether a rewarded ad is available: every enabled listener hears the current answer at
  // once and every later change. Disabling (or dropping the subscription) stops it.
  [[nodiscard]] static Engine::Subscription RewardedEnable(AvailabilityListener rewardedAvailable);
  static void RewardedDisable(Engine::Subscription& rewardedAvailable);
  static void BannerShow();
  static void BannerHide();

  // --- bridge callbacks ---

  static void InterstitialLoaded();
  static void InterstitialShowFeedback(bool result, std::string_view placeName, std::string_view mediatorName);
  static void InterstitialClosed();
  static void FailedToShow(std::string_view errorCode);
  static void RewardedLoaded(bool loaded);
  static void RewardedShowFeedback(bool available, std::string_view placeName, std::string_view mediatorName);
  static void RewardedClosed(bool available, std::string_view placeName);
  static void RewardedReward();
  static void RewardedClicked();

  // --- action slots, filled by the bridge (empty: nothing happens) ---

  static inline Engine::Event<> BannerShowAction;
  static inline Engine::Event<> BannerHideAction;
  static inline Engine::Event<std::string_view> InterstitialShowAction;
  static inline Engine::Event<std::string_view> RewardedShowAction;
  // Availability listeners (see RewardedEnable).
  static inline Engine::Event<bool> OnRewardedLoaded;
  // Every ad that went to the bridge, once it is over: placement and outcome ("watched",
  // "canceled", "clicked", "failed", "not_available", "no_connection").
  static inline Engine::Event<std::string_view, std::string_view> OnAdFinished;

  // The first manager created; later ones do not replace it. Null when none lives.
  [[nodiscard]] static MyAdsManager* Instance() noexcept { return _instance; }
  // What the game is waiting for; for the run report, the autoplay and tests.
  [[nodiscard]] static bool IsShowingAds() noexcept { return _isShowingAds; }
  [[nodiscard]] static bool IsInterstitialLoaded() noexcept { return _isInterstitialLoaded; }
  [[nodiscard]] static bool IsRewardedLoaded() noexcept { return _isRewardedLoaded; }
  [[nodiscard]] static bool IsInterstitialTimerOver() noexcept { return _interstitialTimerOver; }
  // An interstitial holds the game's time at 0 and will give it back when it closes.
  [[nodiscard]] static bool IsPausingGame() noexcept { return _pausedTime; }

  static void Reflect(Engine::TypeBuilder<MyAdsManager>& t);

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  enum class Showing { None, Interstitial, Rewarded };

  Engine::Routine Cooldown(float delay);
  Engine::Routine ConnectionCheck(std::uint64_t show);
  void RestartCooldown(float delay);
  static void FinishInterstitial(std::string_view outcome);
  // `outcome` empty: the analytics result (watched, canceled, clicked).
  static void FinishRewarded(bool available, std::string_view placeName, std::string_view outcome);
  static void Report(std::string_view name, std::string_view adType, std::string_view placement,
                     std::string_view result);
  [[nodiscard]] static bool CallerGone();

  static inline MyAdsManager* _instance = nullptr;
  static inline bool _isInterstitialLoaded = false;
  static inline bool _isRewardedLoaded = false;
  static inline bool _isShowingAds = false;
  static inline bool _interstitialTimerOver = false;
  static inline bool _gotReward = false;
  static inline bool _rewardedClicked = false;
  static inline InterstitialContinuation _interstitialClosed;
  static inline RewardedContinuation _rewardedClosed;
  // Which kind is on screen, its placement and number: an answer for anything else is stale.
  static inline Showing _showing = Showing::None;
  static inline std::string _placement;
  static inline std::uint64_t _shows = 0;
  // The caller that handed the pending continuation in, when it named itself.
  static inline Engine::Ref<const Engine::Object> _caller;
  static inline bool _callerGiven = false;
  // The time scale an interstitial paused, restored when it closes (or when the manager goes).
  static inline bool _pausedTime = false;
  static inline float _timeScaleBefore = 1.0f;
};

}  // namespace Harbinvale::MyAds
