#pragma once
// A second mediation bridge kept as an empty shell: it only registers itself as its class's
// instance (the first one created; a later copy leaves it). It fills no action slot of the ads
// manager, so MyMediationBridge alone answers show requests.
#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Harbinvale::MyAds {

class DirectAdsBridge final : public Engine::Behaviour {
public:
  [[nodiscard]] static DirectAdsBridge* Instance() noexcept { return _instance; }

  static void Reflect(Engine::TypeBuilder<DirectAdsBridge>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  static inline DirectAdsBridge* _instance = nullptr;
};

}  // namespace Harbinvale::MyAds
