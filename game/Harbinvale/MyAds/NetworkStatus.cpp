/*
 * Hands out the installed network status, or a built-in one that is reachable and whose requests
 * are already done without error.
 */
#include "game/Harbinvale/MyAds/NetworkStatus.h"

namespace Harbinvale::MyAds {

namespace {

class LocalNetwork final : public INetworkStatus {
public:
  [[nodiscard]] bool Reachable() const override { return true; }
  [[nodiscard]] std::shared_ptr<WebRequest> Get(std::string_view) override {
    auto request = std::make_shared<WebRequest>();
    request->done = true;
    return request;
  }
};

// Borrowed, not owned: it must outlive its installation.
INetworkStatus* g_installed = nullptr;

}  // namespace

INetworkStatus& NetworkStatus::Current() noexcept {
  static LocalNetwork local;
  return g_installed ? *g_installed : local;
}

void NetworkStatus::Install(INetworkStatus* status) noexcept {
  g_installed = status;
}

}  // namespace Harbinvale::MyAds
