#pragma once
// Marks an object as an enemy of the player; falling trees hurt what carries it. It holds no state
// yet: what the enemy systems need per enemy (its spawner, death and loot) is added here when they
// are built.
#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Enemies {

class Enemy final : public Engine::Behaviour {
public:
  static void Reflect(Engine::TypeBuilder<Enemy>& t);
};

}  // namespace Gameplay::Enemies
