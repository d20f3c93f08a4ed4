#pragma once
// Marks an object as an enemy of the player. Plain for now: the enemy systems (spawning, death,
// loot) add their state here later. Falling trees hurt what carries it.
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
