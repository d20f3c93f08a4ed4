#pragma once
// The one place the game reports what the player does to analytics. Only the advertisement report
// exists so far; it goes to an installed sink, and to nowhere until one is installed.
#include <string_view>

namespace Harbinvale::MyAnalytics {

class IAnalyticsSink {
public:
  virtual ~IAnalyticsSink() = default;
  // `name` is "video_ads_available", "video_ads_started" or "video_ads_watch"; `connection` is
  // whether the device reports any network reachability.
  virtual void AdsEvent(std::string_view name, std::string_view adType, std::string_view placement,
                        std::string_view result, bool connection) = 0;
};

class MyAnalyticsManager {
public:
  MyAnalyticsManager() = delete;

  static void AdsEvent(std::string_view name, std::string_view adType, std::string_view placement,
                       std::string_view result, bool connection);

  // The sink reports go to; null restores the null sink, which drops them.
  static void SetSink(IAnalyticsSink* sink) noexcept;
  [[nodiscard]] static IAnalyticsSink& Sink() noexcept;
};

}  // namespace Harbinvale::MyAnalytics
