#pragma once
// Throws the pickups of one source, reward or purchase through a pickup spawner, from its own
// position. Its amount range comes from the location formulas when they have one for its tags.
// (Contract: the owner of this file extends it; the members below keep their signatures.)
#include "engine/Core/Behaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Shop {

class ItemSpawner final : public Engine::Behaviour {
public:
  void SpawnItem();
  void SpawnItem(int resourceAmount);
  [[nodiscard]] int GetItemIdx();
  [[nodiscard]] int GetMinResourceAmount() const;
  [[nodiscard]] int GetMaxResourceAmount() const;

  static void Reflect(Engine::TypeBuilder<ItemSpawner>& t);
};

}  // namespace Gameplay::Shop
