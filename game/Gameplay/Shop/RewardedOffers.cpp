/*
 * Forwards rewarded-offer calls to the installed backend, or to the advertisement manager when
 * none is installed. The choice is made at each call, so a later Install does not move
 * subscriptions that Follow has already handed out.
 */
#include "game/Gameplay/Shop/RewardedOffers.h"

#include "game/Harbinvale/MyAds/MyAdsManager.h"

namespace Gameplay::Shop {
namespace {

// The game's answer: the advertisement manager (no reward at once when none can be shown).
class Advertisements final : public RewardedOffers::Backend {
public:
  void Show(RewardedOffers::Continuation closed, std::string_view placeName, const Engine::Object* caller) override {
    Harbinvale::MyAds::MyAdsManager::RewardedShow(std::move(closed), placeName, caller);
  }
  Engine::Subscription Follow(RewardedOffers::Listener listener) override {
    return Harbinvale::MyAds::MyAdsManager::RewardedEnable(std::move(listener));
  }
};

RewardedOffers::Backend& Game() {
  // Created on first use and kept until the program ends, so the returned reference stays valid.
  static Advertisements backend;
  return backend;
}

}  // namespace

// The installed backend is held by a plain pointer and not owned, so it must be uninstalled before
// it is destroyed.
void RewardedOffers::Show(Continuation closed, std::string_view placeName, const Engine::Object* caller) {
  (_installed ? *_installed : Game()).Show(std::move(closed), placeName, caller);
}

Engine::Subscription RewardedOffers::Follow(Listener listener) {
  return (_installed ? *_installed : Game()).Follow(std::move(listener));
}

}  // namespace Gameplay::Shop
