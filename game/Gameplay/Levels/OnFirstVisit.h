#pragma once
// Raises its callbacks when its level starts on the player's first visit there (the hub's first
// gifts). The level's entry counter is read on activation, before the level counts the visit.
#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Levels {

class OnFirstVisit final : public Engine::Behaviour {
public:
  Engine::CallbackList firstVisit;

  static void Reflect(Engine::TypeBuilder<OnFirstVisit>& t);

protected:
  void Awake() override;
  void Start() override;

private:
  bool _first = false;
};

}  // namespace Gameplay::Levels
