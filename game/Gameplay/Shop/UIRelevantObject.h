#pragma once
// Reports its object being switched on and off, for a counter's relevance checker.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Shop {

class UIRelevantObject final : public Engine::Behaviour {
public:
  Engine::Event<> OnEnabled;
  Engine::Event<> OnDisabled;
  static void Reflect(Engine::TypeBuilder<UIRelevantObject>& t);

protected:
  void OnEnable() override { OnEnabled.Invoke(); }
  void OnDisable() override { OnDisabled.Invoke(); }
};

}  // namespace Gameplay::Shop
