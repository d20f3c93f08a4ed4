/*
 * Separates the request for loot from the way it is made: callers can hold the abstract notifier,
 * and the concrete one forwards to an ItemSpawner.
 */
#pragma once
// What a dying creature calls to throw its loot.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::Shop {
class ItemSpawner;
}

namespace Gameplay::Enemies {

class AItemSpawnNotifier : public Engine::Behaviour {
public:
  // Pure virtual, so each concrete notifier has to decide what a request does.
  virtual void NotifyItemSpawner() = 0;

  static void Reflect(Engine::TypeBuilder<AItemSpawnNotifier>& t);
};

class ItemSpawnNotifier final : public AItemSpawnNotifier {
public:
  Engine::Ref<Shop::ItemSpawner> itemSpawner;

  void NotifyItemSpawner() override;

  static void Reflect(Engine::TypeBuilder<ItemSpawnNotifier>& t);
};

}  // namespace Gameplay::Enemies
