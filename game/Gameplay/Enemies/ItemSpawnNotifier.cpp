/*
 * Passes a loot request on to the assigned ItemSpawner and registers both the abstract notifier
 * and this concrete one.
 */
#include "game/Gameplay/Enemies/ItemSpawnNotifier.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Shop/ItemSpawner.h"

namespace Gameplay::Enemies {

void AItemSpawnNotifier::Reflect(Engine::TypeBuilder<AItemSpawnNotifier>& t) {
  // The abstract base adds no reflected members; NotifyItemSpawner is exposed by the concrete
  // class.
  t.Base<Engine::Behaviour>();
}

void ItemSpawnNotifier::NotifyItemSpawner() {
  // Without a spawner the call does nothing, so a creature may go without loot.
  if (itemSpawner) itemSpawner->SpawnItem();
}

void ItemSpawnNotifier::Reflect(Engine::TypeBuilder<ItemSpawnNotifier>& t) {
  t.Base<AItemSpawnNotifier>()
      .Field("itemSpawner", &ItemSpawnNotifier::itemSpawner)
      .Method("NotifyItemSpawner", &ItemSpawnNotifier::NotifyItemSpawner);
}

}  // namespace Gameplay::Enemies

ENGINE_REGISTER_TYPE(Gameplay::Enemies::AItemSpawnNotifier, "AItemSpawnNotifier")
ENGINE_REGISTER_TYPE(Gameplay::Enemies::ItemSpawnNotifier, "ItemSpawnNotifier")
