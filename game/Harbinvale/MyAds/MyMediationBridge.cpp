/*
 * Keeps an interstitial and a rewarded ad on the way by reacting to SDK events. Awake claims the
 * singleton, copies the ad unit ids and starts the SDK, whose initialised event then subscribes
 * the ad handlers and requests the first ads. From there a failed load schedules another, and a
 * closed or undisplayable ad requests its successor at once. Show requests arrive separately,
 * through manager slots held only while the component is enabled, and are answered with whether an
 * ad was ready.
 */
#include "game/Harbinvale/MyAds/MyMediationBridge.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Harbinvale/MyAds/MyAdsManager.h"
#include "game/Harbinvale/MyAds/SimulatedMediation.h"

namespace Harbinvale::MyAds {

namespace {
// Beyond this the delay would no longer be a finite float; no run lives that long anyway.
constexpr int kLargestRetryExponent = 100;
}  // namespace

// The first bridge to wake becomes the instance; a later one returns with empty ids and no SDK
// subscription. The subscription and the key come before Initialize, which checks the key and
// leads to the event.
void MyMediationBridge::Awake() {
  if (_instance) return;
  _instance = this;
  _mediationName = "MyMediationBridge";
  // This build uses the Android ids on every platform.
  _interstitialAdUnitId = andorindInterId;
  _rewardedAdUnitId = androidRewardId;
  _bannerAdUnitId = androidBannerId;
  SimulatedMediation* sdk = mediation.Get();
  if (!sdk) {
    Engine::Log::Error("MyMediationBridge: no mediation SDK is set; no ads are loaded");
    return;
  }
  _notifications.push_back(sdk->OnSdkInitialized.Subscribe([this] { OnSdkInitialized(); }));
  sdk->SetSdkKey(sdkKey);
  sdk->Initialize();
  // No user id is handed to the SDK: nothing identifies the player or the device.
}

// Drops the handlers that capture this object, and gives up the singleton only if this bridge
// holds it, so destroying a duplicate leaves the real one in place.
void MyMediationBridge::OnDestroy() {
  _notifications.clear();
  if (_instance == this) _instance = nullptr;
}

// Only the singleton listens, or one show request would be handled twice. Clearing first keeps a
// repeated enable from doubling the handlers.
void MyMediationBridge::OnEnable() {
  if (_instance != this) return;
  _slots.clear();
  _slots.push_back(MyAdsManager::InterstitialShowAction.Subscribe([this](std::string_view p) { InterstitialShow(p); }));
  _slots.push_back(MyAdsManager::RewardedShowAction.Subscribe([this](std::string_view p) { RewardedShow(p); }));
  _slots.push_back(MyAdsManager::BannerShowAction.Subscribe([this] { BannerShow(); }));
  _slots.push_back(MyAdsManager::BannerHideAction.Subscribe([this] { BannerHide(); }));
}

// Only show and hide requests stop here; the SDK notifications stay subscribed until OnDestroy.
void MyMediationBridge::OnDisable() {
  _slots.clear();
}

// Needs mediation to be set, because the interstitial and rewarded initialisers dereference it
// without a test.
void MyMediationBridge::OnSdkInitialized() {
  if (isDebug && mediation) mediation->ShowMediationDebugger();
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
}

// Counts the failure first, then returns 2 to the power of that count. An interstitial failure
// followed by a rewarded one therefore waits 2 and then 4 seconds. The exponent stops at 100 while
// the counter goes on.
float MyMediationBridge::NextRetryDelay() {
  ++retryAttempt;
  return std::ldexp(1.0f, std::min(retryAttempt, kLargestRetryExponent));
}

// --- banner ---

void MyMediationBridge::InitializeBannerAds() {
  if (_bannerAdUnitId.empty() || !mediation) return;
  mediation->CreateBanner(_bannerAdUnitId);
  if (bannerAutoShow) mediation->ShowBanner(_bannerAdUnitId);
}

void MyMediationBridge::BannerShow() {
  if (!_bannerAdUnitId.empty() && mediation) mediation->ShowBanner(_bannerAdUnitId);
}

void MyMediationBridge::BannerHide() {
  if (!_bannerAdUnitId.empty() && mediation) mediation->HideBanner(_bannerAdUnitId);
}

// --- interstitials ---

void MyMediationBridge::InitializeInterstitialAds() {
  SimulatedMediation& sdk = *mediation;
  // All handlers are in place before the first load at the end, so its result cannot be missed.
  _notifications.push_back(sdk.OnInterstitialLoaded.Subscribe([this](std::string_view) {
    MyAdsManager::InterstitialLoaded();
    retryAttempt = 0;
  }));
  _notifications.push_back(sdk.OnInterstitialLoadFailed.Subscribe([this](std::string_view, int) {
    Invoke(
        "LoadInterstitial", [this] { LoadInterstitial(); }, NextRetryDelay());
  }));
  // The manager gets the code as text, such as "-23". The reload follows without a retry delay,
  // since this was a display failure and not a failed load.
  _notifications.push_back(sdk.OnInterstitialFailedToDisplay.Subscribe([this](std::string_view, int errorCode) {
    MyAdsManager::FailedToShow(std::to_string(errorCode));
    LoadInterstitial();
  }));
  _notifications.push_back(sdk.OnInterstitialHidden.Subscribe([this](std::string_view) {
    MyAdsManager::InterstitialClosed();
    LoadInterstitial();
  }));
  LoadInterstitial();
}

void MyMediationBridge::LoadInterstitial() {
  if (!_interstitialAdUnitId.empty() && mediation) mediation->LoadInterstitial(_interstitialAdUnitId);
}

void MyMediationBridge::InterstitialShow(std::string_view placeName) {
  // Readiness is read before the show because ShowInterstitial clears it. A display failure is
  // reported later, through its own notification.
  const bool shown = mediation && mediation->IsInterstitialReady(_interstitialAdUnitId);
  if (shown) mediation->ShowInterstitial(_interstitialAdUnitId, placeName);
  MyAdsManager::InterstitialShowFeedback(shown, placeName, _mediationName);
}

// --- rewarded ads ---

void MyMediationBridge::InitializeRewardedAds() {
  SimulatedMediation& sdk = *mediation;
  _notifications.push_back(sdk.OnRewardedLoaded.Subscribe([this](std::string_view) {
    retryAttempt = 0;
    MyAdsManager::RewardedLoaded(true);
  }));
  _notifications.push_back(sdk.OnRewardedLoadFailed.Subscribe([this](std::string_view, int) {
    MyAdsManager::RewardedLoaded(false);
    Invoke(
        "LoadRewardedAd", [this] { LoadRewardedAd(); }, NextRetryDelay());
  }));
  _notifications.push_back(sdk.OnRewardedFailedToDisplay.Subscribe([this](std::string_view, int) {
    MyAdsManager::RewardedClosed(false, "default");
    LoadRewardedAd();
  }));
  _notifications.push_back(sdk.OnRewardedDisplayed.Subscribe([](std::string_view) {}));
  _notifications.push_back(sdk.OnRewardedClicked.Subscribe([](std::string_view) { MyAdsManager::RewardedClicked(); }));
  _notifications.push_back(sdk.OnRewardedReceivedReward.Subscribe(
      [](std::string_view, std::string_view, int) { MyAdsManager::RewardedReward(); }));
  // This also arrives after an early close, so the reward is passed on only by the handler above,
  // which the SDK calls first.
  _notifications.push_back(sdk.OnRewardedHidden.Subscribe([this](std::string_view) {
    MyAdsManager::RewardedClosed(true, _rewardedCurrentName);
    LoadRewardedAd();
  }));
  LoadRewardedAd();
}

void MyMediationBridge::LoadRewardedAd() {
  if (_rewardedAdUnitId.empty() || !mediation) return;
  // Marks the ad as not loaded until the SDK's loaded event reports otherwise.
  MyAdsManager::RewardedLoaded(false);
  mediation->LoadRewardedAd(_rewardedAdUnitId);
}

void MyMediationBridge::RewardedShow(std::string_view placeName) {
  // Kept because the hidden notification carries only the ad unit id, while the close report needs
  // the place name.
  _rewardedCurrentName = placeName;
  const bool shown = mediation && mediation->IsRewardedAdReady(_rewardedAdUnitId);
  if (shown) mediation->ShowRewardedAd(_rewardedAdUnitId, placeName);
  MyAdsManager::RewardedShowFeedback(shown, placeName, _mediationName);
}

void MyMediationBridge::Reflect(Engine::TypeBuilder<MyMediationBridge>& t) {
  t.Base<Engine::Behaviour>()
      .Field("mediation", &MyMediationBridge::mediation)
      .Field("isDebug", &MyMediationBridge::isDebug)
      .Field("sdkKey", &MyMediationBridge::sdkKey)
      .Field("iOSInterID", &MyMediationBridge::iOSInterID)
      .Field("iOSRewardID", &MyMediationBridge::iOSRewardID)
      .Field("iOSBannerID", &MyMediationBridge::iOSBannerID)
      .Field("andorindInterId", &MyMediationBridge::andorindInterId)
      .Field("androidRewardId", &MyMediationBridge::androidRewardId)
      .Field("androidBannerId", &MyMediationBridge::androidBannerId)
      .Field("bannerAutoShow", &MyMediationBridge::bannerAutoShow);
}

}  // namespace Harbinvale::MyAds

ENGINE_REGISTER_TYPE(Harbinvale::MyAds::MyMediationBridge, "MyMediationBridge")
