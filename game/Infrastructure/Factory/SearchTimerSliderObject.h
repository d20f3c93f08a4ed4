#pragma once
// Marks the child of a circular timer template whose image is the timer's fill, so the UI factory
// finds it without relying on names or child order.
#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Infrastructure::Factory {

class SearchTimerSliderObject final : public Engine::Behaviour {
public:
  static void Reflect(Engine::TypeBuilder<SearchTimerSliderObject>& t);
};

}  // namespace Infrastructure::Factory
