/*
 * Hands a new player the first gear by asking two spawners for their item at index 0. TrySpawnItem
 * is exposed through reflection and does its work in one call, keeping no record of having
 * spawned, so a repeated call at level 0 asks both spawners again.
 */
#include "game/Gameplay/Building/HomeItemSpawnNotifier.h"

#include <cmath>

#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Gameplay/Shop/WeaponSpawner.h"

namespace Gameplay::Building {

void HomeItemSpawnNotifier::TrySpawnItem() {
  // A level of 0.5 rounds to 0 and still spawns, while 0.6 rounds to 1 and returns. With no level
  // variable set, the items spawn as at level 0.
  const auto* level = levelHome.Get();
  // std::nearbyint rounds halves to even in the default rounding mode.
  if (level && std::nearbyint(level->value) != 0.0f) return;
  if (Shop::WeaponSpawner* weapon = firstWeaponSpawner.Get()) weapon->SpawnItemByIdx(0);
  if (Shop::WeaponSpawner* pickaxe = firstPickaxeSpawner.Get()) pickaxe->SpawnItemByIdx(0);
}

void HomeItemSpawnNotifier::Reflect(Engine::TypeBuilder<HomeItemSpawnNotifier>& t) {
  t.Base<Engine::Behaviour>()
      .Field("levelHome", &HomeItemSpawnNotifier::levelHome)
      .Field("firstWeaponSpawner", &HomeItemSpawnNotifier::firstWeaponSpawner)
      .Field("firstPickaxeSpawner", &HomeItemSpawnNotifier::firstPickaxeSpawner)
      .Method("TrySpawnItem", &HomeItemSpawnNotifier::TrySpawnItem);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::HomeItemSpawnNotifier, "HomeItemSpawnNotifier")
