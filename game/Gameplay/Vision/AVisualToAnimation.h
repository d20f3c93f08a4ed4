#pragma once
// Turns what a character sees into animator parameters. Enable/Disable switch it for events
// wired in content.
#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Vision {

class AVisualToAnimation : public Engine::Behaviour {
public:
  void Enable() { SetEnabled(true); }
  void Disable() { SetEnabled(false); }

  static void Reflect(Engine::TypeBuilder<AVisualToAnimation>& t);
};

}  // namespace Gameplay::Vision
