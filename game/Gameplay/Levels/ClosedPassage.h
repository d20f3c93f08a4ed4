#pragma once
// A way out of a level whose destination is not open yet: touching it tells the player so, once
// per touch, and leads nowhere.
#include <string>

#include "engine/Core/Behaviour.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Levels {

class ClosedPassage final : public Engine::Behaviour {
public:
  std::string message;  // e.g. "The battle zone is not open yet"

  static void Reflect(Engine::TypeBuilder<ClosedPassage>& t);

protected:
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Gameplay::Levels
