#pragma once
// The SDK-facing side of advertisements: initialises the mediation SDK, loads and reloads the ads
// (retrying after 2, 4, 8 ... seconds; a load of either kind resets the count), answers the ads
// manager's show requests through its action slots and turns the SDK's notifications into calls
// on the manager. The SDK here is our local simulation.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Harbinvale::MyAds {

class SimulatedMediation;

class MyMediationBridge final : public Engine::Behaviour {
public:
  Engine::Ref<SimulatedMediation> mediation;
  bool isDebug = false;
  // Build settings; never written to the log. An empty ad unit id switches that kind of ad off.
  std::string sdkKey;
  std::string iOSInterID;
  std::string iOSRewardID;
  std::string iOSBannerID;
  std::string andorindInterId;
  std::string androidRewardId;
  std::string androidBannerId;
  bool bannerAutoShow = false;

  [[nodiscard]] static MyMediationBridge* Instance() noexcept { return _instance; }
  // Shared by both kinds of reload: the next failed load retries after 2^(retryAttempt + 1) s.
  [[nodiscard]] int RetryAttempt() const noexcept { return retryAttempt; }

  static void Reflect(Engine::TypeBuilder<MyMediationBridge>& t);

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void OnSdkInitialized();
  void InitializeBannerAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  void InterstitialShow(std::string_view placeName);
  void RewardedShow(std::string_view placeName);
  void BannerShow();
  void BannerHide();
  [[nodiscard]] float NextRetryDelay();

  static inline MyMediationBridge* _instance = nullptr;
  std::string _mediationName;
  std::string _interstitialAdUnitId;
  std::string _rewardedAdUnitId;
  std::string _bannerAdUnitId;
  std::string _rewardedCurrentName;
  int retryAttempt = 0;
  std::vector<Engine::Subscription> _slots;
  std::vector<Engine::Subscription> _notifications;
};

}  // namespace Harbinvale::MyAds
