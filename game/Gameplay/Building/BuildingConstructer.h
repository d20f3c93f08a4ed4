#pragma once
// The player's side of construction: throws delivery pickups from the player to a site, and
// keeps what is booked in flight per kind, so several sites never book more than the stock.
#include <cstdint>
#include <map>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"

namespace Engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Gathering {
class PickupSpawner;
}

namespace Gameplay::Building {

class BuildingConstructer final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::GameObject> woodPickup, rockPickup, bonePickup, dinoEggPickup;
  Engine::Ref<Engine::GameObject> woodVisual, rockVisual, boneVisual, dinoEggVisual;
  Engine::Ref<Gathering::PickupSpawner> pickupSpawner;

  // Throws one pickup carrying exactly `spawnCount` of `type` from the player to `target`. False,
  // nothing thrown, for a kind it has no pickup for ("Unsupported spawn type: {kind}" logged for
  // kinds it never throws) or without a spawner.
  bool SpawnResource(Common::ConstantsAndEnums::PickupType type, int spawnCount, Engine::Transform* target);

  // The player's amounts booked in flight by every site, per kind.
  [[nodiscard]] std::int32_t InFlight(Common::ConstantsAndEnums::PickupType type) const;
  void Book(Common::ConstantsAndEnums::PickupType type, std::int32_t amount);
  // Never below 0.
  void Release(Common::ConstantsAndEnums::PickupType type, std::int32_t amount);
  // The stock of a kind minus what is in flight: what a site may still ask for.
  [[nodiscard]] std::int32_t Available(Common::ConstantsAndEnums::PickupType type) const;

  static void Reflect(Engine::TypeBuilder<BuildingConstructer>& t);

private:
  std::map<Common::ConstantsAndEnums::PickupType, std::int32_t> _inFlight;
};

}  // namespace Gameplay::Building
