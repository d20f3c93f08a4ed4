#pragma once
// When a villager goes (dead and removed, or out by the exit), the villager spawn timer and
// counter start again, so that the next villager comes a while later.
#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Enemies::NPC {

class NPCTimerResetter final : public Engine::Behaviour {
public:
  static void Reflect(Engine::TypeBuilder<NPCTimerResetter>& t);

protected:
  void OnDestroy() override;
};

}  // namespace Gameplay::Enemies::NPC
