#pragma once
// A light vibration the first time the object lands on the floor; later landings are silent.
#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Gathering {

class VibrateOnGroundTouch final : public Engine::Behaviour {
public:
  [[nodiscard]] int TouchCount() const noexcept { return _touchCount; }

  static void Reflect(Engine::TypeBuilder<VibrateOnGroundTouch>& t);

protected:
  void OnCollisionEnter(const Engine::Collision& collision) override;

private:
  int _touchCount = 0;
};

}  // namespace Gameplay::Gathering
