#pragma once
// The publisher's own ad component, kept as an empty shell: it does nothing.
#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Harbinvale::MyAds {

class MyAdsPublisher final : public Engine::Behaviour {
public:
  static void Reflect(Engine::TypeBuilder<MyAdsPublisher>& t);
};

}  // namespace Harbinvale::MyAds
