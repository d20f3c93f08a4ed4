/*
 * Runs one advertisement at a time from request to close. A show request is checked against the
 * shared state, recorded, and passed to the bridge through an action slot; the bridge's answers
 * then lead to FinishInterstitial or FinishRewarded, which clear the state, restart the cooldown
 * and hand back the continuation. The state is class-wide, while the living instance supplies the
 * timers and runs the coroutines. Answers that do not fit the kind of ad on screen are ignored.
 */
#include "game/Harbinvale/MyAds/MyAdsManager.h"

#include <memory>
#include <utility>

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Reflection/Reflection.h"
#include "game/Harbinvale/MyAds/NetworkStatus.h"
#include "game/Harbinvale/MyAnalytics/MyAnalyticsManager.h"

namespace Harbinvale::MyAds {

namespace {

constexpr std::string_view kInterstitial = "interstitial";
constexpr std::string_view kRewarded = "rewarded";

std::string Flag(bool value) {
  return value ? "True" : "False";
}

std::string Text(std::string_view a, std::string_view b = {}, std::string_view c = {}, std::string_view d = {}) {
  std::string line;
  line.reserve(a.size() + b.size() + c.size() + d.size());
  line.append(a).append(b).append(c).append(d);
  return line;
}

}  // namespace

void MyAdsManager::Awake() {
  // A later manager must not reset the shared state, because the first one may have an ad on
  // screen.
  if (_instance) return;
  _instance = this;
  // A new manager starts a new run: nothing loaded, nothing on screen, the cooldown not over.
  _isInterstitialLoaded = _isRewardedLoaded = _isShowingAds = _interstitialTimerOver = false;
  _gotReward = _rewardedClicked = false;
  _interstitialClosed = nullptr;
  _rewardedClosed = nullptr;
  _showing = Showing::None;
  _caller.Reset();
  // The show counter is left running, so a number from an earlier run is not handed out again.
  _callerGiven = false;
}

void MyAdsManager::Start() {
  if (_instance != this) return;
  RestartCooldown(interstitialFirstTimer);
}

void MyAdsManager::OnDestroy() {
  if (_instance != this) return;
  // Whatever was on screen goes with the manager; the game is never left paused by it.
  if (_pausedTime) Engine::Time::SetTimeScale(_timeScaleBefore > 0.0f ? _timeScaleBefore : 1.0f);
  _pausedTime = false;
  _isShowingAds = false;
  _showing = Showing::None;
  _interstitialClosed = nullptr;
  _rewardedClosed = nullptr;
  _instance = nullptr;
}

void MyAdsManager::RestartCooldown(float delay) {
  _interstitialTimerOver = false;
  // Ends the running cooldown first; otherwise an older one with 10 seconds left would open the
  // gate long before a new delay of 40 has passed.
  StopAllCoroutines();
  StartCoroutine(Cooldown(delay));
}

Engine::Routine MyAdsManager::Cooldown(float delay) {
  co_await Engine::WaitForSeconds(delay);
  _interstitialTimerOver = true;
  // This is the one automatic attempt per cooldown: if no interstitial is loaded at this moment,
  // nothing shows by itself until another cooldown has run out.
  if (interstitialAutoShow) InterstitialShow(nullptr, "default");
}

Engine::Routine MyAdsManager::ConnectionCheck(std::uint64_t show) {
  std::shared_ptr<WebRequest> request = NetworkStatus::Current().Get(connectionCheckAddress);
  // Lets a frame pass even when the request is already done or null, so the verdict does not
  // arrive while InterstitialShow is still calling the bridge.
  co_await Engine::NextFrame();
  while (request && !request->done) co_await Engine::NextFrame();
  // A null request counts as no connection. The show number matters below: a check started for
  // show 3 does nothing once show 4 is on screen.
  const bool connected = request && !request->failed;
  // Only the interstitial this check was started for is closed by it.
  if (!connected && _showing == Showing::Interstitial && _shows == show) FinishInterstitial("no_connection");
}

bool MyAdsManager::CallerGone() {
  // An empty reference alone is ambiguous: either no caller was named or the named one is gone.
  // The flag tells them apart, and a request without a caller always gets its continuation.
  return _callerGiven && !_caller;
}

void MyAdsManager::Report(std::string_view name, std::string_view adType, std::string_view placement,
                          std::string_view result) {
  MyAnalytics::MyAnalyticsManager::AdsEvent(name, adType, placement, result, NetworkStatus::Current().Reachable());
}

// --- interstitials ---

void MyAdsManager::InterstitialShow(InterstitialContinuation interstitialClosed, std::string_view placeName,
                                    const Engine::Object* caller) {
  Engine::Log::Info(Text("[MyAds] InterstitialShow isShowingAds - ", Flag(_isShowingAds), " interstitialLoaded - ",
                         Flag(_isInterstitialLoaded)) +
                    Text(" interstitialTimerOver - ", Flag(_interstitialTimerOver)));
  // A refused request runs its own continuation at once and leaves the recorded state alone, so
  // the continuation of an ad already on screen stays pending.
  if (!_instance || _isShowingAds || !_isInterstitialLoaded || !_interstitialTimerOver) {
    if (interstitialClosed) interstitialClosed();
    return;
  }
  // Everything is recorded before the bridge is called, because the bridge may answer from inside
  // the call, and an answer is dropped unless _showing already names the interstitial.
  const std::uint64_t show = ++_shows;
  _showing = Showing::Interstitial;
  _placement = placeName;
  _interstitialClosed = std::move(interstitialClosed);
  _caller.Reset(caller);
  _callerGiven = caller != nullptr;
  // Read before time is stopped; read afterwards it would be 0 and the game's own speed would be
  // lost.
  _timeScaleBefore = Engine::Time::timeScale();
  Engine::Time::SetTimeScale(0.0f);
  _pausedTime = true;
  _isShowingAds = true;
  // The loaded ad is used up by this request; the bridge has to report another through
  // InterstitialLoaded.
  _isInterstitialLoaded = false;
  _instance->StartCoroutine(_instance->ConnectionCheck(show));
  if (_showing != Showing::Interstitial || _shows != show) return;  // the check has already closed it
  // A loaded interstitial with no bridge to show it would leave the game paused for good.
  if (InterstitialShowAction.Count() == 0) {
    Engine::Log::Warning("[MyAds] no mediation bridge takes the interstitial; it closes at once");
    // Takes the same path as a bridge that has no ad, so time, cooldown and continuation are all
    // handled by the normal close.
    InterstitialShowFeedback(false, placeName, "MyAdsManager");
    return;
  }
  InterstitialShowAction.Invoke(placeName);
}

void MyAdsManager::InterstitialShowFeedback(bool result, std::string_view placeName, std::string_view mediatorName) {
  Engine::Log::Info(Text("[", mediatorName, "] InterstitialShowFeedback - isReady ", Flag(result)));
  if (_showing != Showing::Interstitial) return;
  // The placement named by the bridge replaces the requested one and is what OnAdFinished will
  // carry.
  _placement = placeName;
  // A positive answer only reports; the ad stays on screen and time stays stopped until it is
  // closed.
  if (result) {
    Report("video_ads_available", kInterstitial, placeName, "success");
    Report("video_ads_started", kInterstitial, placeName, "start");
    Report("video_ads_watch", kInterstitial, placeName, "watched");
    return;
  }
  Engine::Log::Info("[MyAds] InterstitialClosed");
  FinishInterstitial("not_available");
  Report("video_ads_available", kInterstitial, placeName, "not_available");
}

void MyAdsManager::InterstitialLoaded() {
  Engine::Log::Info("[MyAds] InterstitialLoaded");
  // Sets the flag and shows nothing: an interstitial loaded after the cooldown waits for the next
  // request.
  _isInterstitialLoaded = true;
}

void MyAdsManager::InterstitialClosed() {
  Engine::Log::Info("[MyAds] InterstitialClosed");
  FinishInterstitial("watched");
}

void MyAdsManager::FailedToShow(std::string_view errorCode) {
  Engine::Log::Info(Text("[MyAds] ", errorCode));
  // The error code goes to the log only; listeners hear the plain outcome "failed".
  FinishInterstitial("failed");
}

void MyAdsManager::FinishInterstitial(std::string_view outcome) {
  // A second answer for the same interstitial (the connection check and the bridge both closing
  // it) finds nothing on screen and changes nothing.
  if (_showing != Showing::Interstitial) {
    Engine::Log::Debug("[MyAds] no interstitial is on screen; the close is ignored");
    return;
  }
  // A scale of 0.5 before the ad comes back as 0.5; a scale of 0 comes back as 1, so the game runs
  // again.
  if (_pausedTime) Engine::Time::SetTimeScale(_timeScaleBefore > 0.0f ? _timeScaleBefore : 1.0f);
  _pausedTime = false;
  _isShowingAds = false;
  _showing = Showing::None;
  // Taken out of the shared slot before any listener runs, so a new request made by a listener can
  // store its own continuation there.
  InterstitialContinuation continuation = std::exchange(_interstitialClosed, nullptr);
  // Must be asked before the two lines below, which wipe the facts it depends on.
  const bool callerGone = CallerGone();
  _caller.Reset();
  _callerGiven = false;
  if (_instance) _instance->RestartCooldown(_instance->interstitialLoopTimer);
  // A listener may start another ad, which overwrites _placement, so the event gets a copy of its
  // own.
  const std::string placement = _placement;
  OnAdFinished.Invoke(placement, outcome);
  // Last, once the manager is ready for the next request: the continuation may load a level.
  if (continuation && !callerGone) continuation();
}

// --- rewarded ads ---

Engine::Subscription MyAdsManager::RewardedEnable(AvailabilityListener rewardedAvailable) {
  Engine::Subscription subscription = OnRewardedLoaded.Subscribe(std::move(rewardedAvailable));
  // Goes to every listener, not just the new one, so those already subscribed must put up with
  // hearing an unchanged answer again.
  OnRewardedLoaded.Invoke(_isRewardedLoaded);
  return subscription;
}

void MyAdsManager::RewardedDisable(Engine::Subscription& rewardedAvailable) {
  rewardedAvailable.Reset();
}

void MyAdsManager::RewardedShow(RewardedContinuation rewardedClosed, std::string_view placeName,
                                const Engine::Object* caller) {
  Engine::Log::Info(Text("[MyAds] RewardedShow isShowingAds = ", Flag(_isShowingAds),
                         " _isRewardedLoaded = ", Flag(_isRewardedLoaded)));
  // The interstitial cooldown is not consulted here: a rewarded ad may show while it is still
  // running.
  if (!_instance || _isShowingAds || !_isRewardedLoaded) {
    if (rewardedClosed) rewardedClosed(false);
    return;
  }
  ++_shows;
  _showing = Showing::Rewarded;
  _placement = placeName;
  _rewardedClosed = std::move(rewardedClosed);
  _caller.Reset(caller);
  _callerGiven = caller != nullptr;
  _gotReward = _rewardedClicked = false;
  Engine::Log::Info(Text("[MyAds] RewardedShowAction(placeName = ", placeName, ")"));
  _isShowingAds = true;
  // Announces the change to the listeners. As _isShowingAds is already set, a listener that
  // requests another ad from here is refused.
  RewardedLoaded(false);
  if (RewardedShowAction.Count() == 0) {
    Engine::Log::Warning("[MyAds] no mediation bridge takes the rewarded ad; it closes at once");
    RewardedShowFeedback(false, placeName, "MyAdsManager");
    return;
  }
  RewardedShowAction.Invoke(placeName);
}

void MyAdsManager::RewardedLoaded(bool loaded) {
  Engine::Log::Info(Text("[MyAds] RewardedLoaded() - ", Flag(loaded)));
  _isRewardedLoaded = loaded;
  OnRewardedLoaded.Invoke(loaded);
}

void MyAdsManager::RewardedShowFeedback(bool available, std::string_view placeName, std::string_view mediatorName) {
  Engine::Log::Info(Text("[", mediatorName, "] RewardedShowFeedback - isReady ", Flag(available)));
  if (_showing != Showing::Rewarded) return;
  _placement = placeName;
  if (available) {
    Report("video_ads_available", kRewarded, placeName, "success");
    Report("video_ads_started", kRewarded, placeName, "start");
    return;
  }
  Engine::Log::Info("[MyAds] RewardedClosed");
  FinishRewarded(false, placeName, "not_available");
  Report("video_ads_available", kRewarded, placeName, "not_available");
}

void MyAdsManager::RewardedClosed(bool available, std::string_view placeName) {
  Engine::Log::Info("[MyAds] RewardedClosed");
  // An empty outcome lets FinishRewarded use the result it works out itself.
  FinishRewarded(available, placeName, available ? std::string_view{} : std::string_view("failed"));
}

void MyAdsManager::FinishRewarded(bool available, std::string_view placeName, std::string_view outcome) {
  // A rewarded ad closes once: a repeated or stray answer pays nothing and restarts nothing.
  if (_showing != Showing::Rewarded) {
    Engine::Log::Debug("[MyAds] no rewarded ad is on screen; the close is ignored");
    return;
  }
  // A click outranks the reward in the result only: an ad both clicked and rewarded is reported as
  // "clicked", yet its continuation still receives true.
  const std::string_view result = _rewardedClicked ? "clicked" : (_gotReward ? "watched" : "canceled");
  if (available) Report("video_ads_watch", kRewarded, placeName, result);
  _isShowingAds = false;
  _showing = Showing::None;
  // Saved because the flags are cleared before the continuation runs, leaving a new request from a
  // listener with a fresh start.
  const bool gotReward = _gotReward;
  RewardedContinuation continuation = std::exchange(_rewardedClosed, nullptr);
  const bool callerGone = CallerGone();
  _caller.Reset();
  _callerGiven = false;
  _gotReward = _rewardedClicked = false;
  // Closing a rewarded ad also postpones the next interstitial, by 40 seconds with the default
  // timer.
  if (_instance) _instance->RestartCooldown(_instance->interstitialLoopTimer);
  const std::string placement = _placement;
  OnAdFinished.Invoke(placement, outcome.empty() ? result : outcome);
  if (continuation && !callerGone) continuation(gotReward);
}

void MyAdsManager::RewardedReward() {
  // Has to arrive before RewardedClosed; once the ad is finished, a reward is ignored and does not
  // carry over to the next one.
  if (_showing == Showing::Rewarded) _gotReward = true;
}

void MyAdsManager::RewardedClicked() {
  if (_showing == Showing::Rewarded) _rewardedClicked = true;
}

// --- banner ---

void MyAdsManager::BannerShow() {
  // Banners bypass the show state and the cooldown, and need no living manager.
  BannerShowAction.Invoke();
}

void MyAdsManager::BannerHide() {
  BannerHideAction.Invoke();
}

void MyAdsManager::Reflect(Engine::TypeBuilder<MyAdsManager>& t) {
  t.Base<Engine::Behaviour>()
      .Field("interstitialFirstTimer", &MyAdsManager::interstitialFirstTimer)
      .NonNegative()
      .Field("interstitialLoopTimer", &MyAdsManager::interstitialLoopTimer)
      .NonNegative()
      .Field("interstitialAutoShow", &MyAdsManager::interstitialAutoShow)
      .Field("connectionCheckAddress", &MyAdsManager::connectionCheckAddress);
}

}  // namespace Harbinvale::MyAds

ENGINE_REGISTER_TYPE(Harbinvale::MyAds::MyAdsManager, "MyAdsManager")
