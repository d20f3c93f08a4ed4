#include "game/Gameplay/Shop/RewardedOffers.h"

#include <string>

#include "engine/Core/Log.h"

namespace Gameplay::Shop {
namespace {

// Until an advertisement manager is in the game none can be shown: no reward, at once.
class NoAdvertisements final : public RewardedOffers::Backend {
public:
  void Show(RewardedOffers::Continuation closed, std::string_view placeName, const Engine::Object*) override {
    Engine::Log::Debug([&] { return "No rewarded advertisement for " + std::string(placeName); });
    if (closed) closed(false);
  }
  Engine::Subscription Follow(RewardedOffers::Listener listener) override {
    if (listener) listener(false);
    return {};
  }
};

RewardedOffers::Backend& Game() {
  static NoAdvertisements backend;
  return backend;
}

}  // namespace

void RewardedOffers::Show(Continuation closed, std::string_view placeName, const Engine::Object* caller) {
  (_installed ? *_installed : Game()).Show(std::move(closed), placeName, caller);
}

Engine::Subscription RewardedOffers::Follow(Listener listener) {
  return (_installed ? *_installed : Game()).Follow(std::move(listener));
}

}  // namespace Gameplay::Shop
