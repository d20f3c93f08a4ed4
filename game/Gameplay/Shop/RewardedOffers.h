#pragma once
// The shop's way to rewarded advertisements: show one for a placement and hear once whether the
// reward was earned, and follow whether one is available. The game's advertisement manager
// (MyAdsManager's RewardedShow and RewardedEnable) answers; tests install their own answer.
#include <functional>
#include <string_view>

#include "engine/Core/Event.h"

namespace Engine {
class Object;
}

namespace Gameplay::Shop {

class RewardedOffers {
public:
  using Continuation = std::function<void(bool gotReward)>;
  using Listener = std::function<void(bool available)>;

  struct Backend {
    virtual ~Backend() = default;
    // Calls `closed` once, false at once when none can be shown; dropped when `caller` is gone.
    virtual void Show(Continuation closed, std::string_view placeName, const Engine::Object* caller) = 0;
    // Calls `listener` at once with the current availability and on every change.
    [[nodiscard]] virtual Engine::Subscription Follow(Listener listener) = 0;
  };

  RewardedOffers() = delete;

  static void Show(Continuation closed, std::string_view placeName, const Engine::Object* caller = nullptr);
  [[nodiscard]] static Engine::Subscription Follow(Listener listener);
  // Another answer (a test's); null restores the game's.
  static void Install(Backend* backend) noexcept { _installed = backend; }

private:
  static inline Backend* _installed = nullptr;
};

}  // namespace Gameplay::Shop
