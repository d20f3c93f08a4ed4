/*
 * Forwards each advertisement report unchanged to the current sink, which is the installed one or
 * a built-in one that discards it.
 */
#include "game/Harbinvale/MyAnalytics/MyAnalyticsManager.h"

namespace Harbinvale::MyAnalytics {

namespace {

// Until the analytics back-end exists, reports end here.
class NullSink final : public IAnalyticsSink {
public:
  void AdsEvent(std::string_view, std::string_view, std::string_view, std::string_view, bool) override {}
};

// Not owned: whoever installs a sink keeps it alive until another one or null is set.
IAnalyticsSink* g_sink = nullptr;

}  // namespace

void MyAnalyticsManager::AdsEvent(std::string_view name, std::string_view adType, std::string_view placement,
                                  std::string_view result, bool connection) {
  Sink().AdsEvent(name, adType, placement, result, connection);
}

void MyAnalyticsManager::SetSink(IAnalyticsSink* sink) noexcept {
  g_sink = sink;
}

IAnalyticsSink& MyAnalyticsManager::Sink() noexcept {
  static NullSink none;
  return g_sink ? *g_sink : none;
}

}  // namespace Harbinvale::MyAnalytics
