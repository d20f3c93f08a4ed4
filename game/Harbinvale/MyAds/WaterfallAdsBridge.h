#pragma once
// A third mediation bridge kept as an empty shell: it does nothing and fills no action slot of the
// ads manager.
#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Harbinvale::MyAds {

class WaterfallAdsBridge final : public Engine::Behaviour {
public:
  static void Reflect(Engine::TypeBuilder<WaterfallAdsBridge>& t);
};

}  // namespace Harbinvale::MyAds
