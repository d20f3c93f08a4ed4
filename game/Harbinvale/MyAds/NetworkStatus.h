#pragma once
// Whether the device can reach the network, for the interstitial's connection check and the
// advertisement reports. This build sends no request off the machine: the local answer is a
// simulated connection, and tests install their own.
#include <memory>
#include <string_view>

namespace Harbinvale::MyAds {

// One request; `done` once it has ended, `failed` when it ended with an error.
struct WebRequest {
  bool done = false;
  bool failed = false;
};

class INetworkStatus {
public:
  virtual ~INetworkStatus() = default;
  [[nodiscard]] virtual bool Reachable() const = 0;
  // Starts a request for `address`; the caller polls the answer from the next frame on.
  [[nodiscard]] virtual std::shared_ptr<WebRequest> Get(std::string_view address) = 0;
};

class NetworkStatus {
public:
  NetworkStatus() = delete;
  [[nodiscard]] static INetworkStatus& Current() noexcept;
  // Null restores the local answer (connected).
  static void Install(INetworkStatus* status) noexcept;
};

}  // namespace Harbinvale::MyAds
