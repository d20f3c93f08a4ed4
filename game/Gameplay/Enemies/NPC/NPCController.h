#pragma once
// The empty marker on every villager's root. Its type is also the key of the villager spawn timer
// and the villager spawn counter.
#include "engine/Core/Behaviour.h"
#include "game/Infrastructure/Services/Timer/ICounted.h"
#include "game/Infrastructure/Services/Timer/ITimed.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Enemies::NPC {

class NPCController final : public Engine::Behaviour,
                            public Infrastructure::Services::Timer::ITimed,
                            public Infrastructure::Services::Timer::ICounted {
public:
  using KeyBases =
      Infrastructure::Services::Timer::KeyDeclaration<NPCController, Infrastructure::Services::Timer::ITimed,
                                                      Infrastructure::Services::Timer::ICounted>;

  static void Reflect(Engine::TypeBuilder<NPCController>& t);
};

}  // namespace Gameplay::Enemies::NPC
