#pragma once
// The first gear of a new game: while the home's upgrade level is 0 (rounded half to even),
// TrySpawnItem throws the first weapon and the first pickaxe from their spawners.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Common::DataStructures::NumberVariables {
class FloatVariable;
}
namespace Gameplay::Shop {
class WeaponSpawner;
}

namespace Gameplay::Building {

class HomeItemSpawnNotifier final : public Engine::Behaviour {
public:
  Engine::Ref<Common::DataStructures::NumberVariables::FloatVariable> levelHome;
  Engine::Ref<Shop::WeaponSpawner> firstWeaponSpawner;
  Engine::Ref<Shop::WeaponSpawner> firstPickaxeSpawner;

  void TrySpawnItem();

  static void Reflect(Engine::TypeBuilder<HomeItemSpawnNotifier>& t);
};

}  // namespace Gameplay::Building
