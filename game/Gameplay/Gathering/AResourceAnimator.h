#pragma once
// How a broken resource source moves away (a tree falls over). Called once, when it breaks.
#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Gathering {

class AResourceAnimator : public Engine::Behaviour {
public:
  virtual void Animate() = 0;

  static void Reflect(Engine::TypeBuilder<AResourceAnimator>& t);
};

}  // namespace Gameplay::Gathering
