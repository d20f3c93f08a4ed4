#pragma once
// Marks an object as an enemy of the player; falling trees hurt what carries it. It is the enemy's
// material changer too (its colour variants). What the enemy systems need per enemy (its spawner,
// death and loot) is added here when they are built.
#include "game/Gameplay/Fx/MaterialChanger.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Enemies {

class Enemy final : public Fx::MaterialChanger {
public:
  static void Reflect(Engine::TypeBuilder<Enemy>& t);
};

}  // namespace Gameplay::Enemies
