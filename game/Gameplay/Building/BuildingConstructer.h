#pragma once
// The player's side of construction: throws delivery pickups from the player to a site, and
// keeps what is booked in flight per kind, so several sites never book more than the stock. Each
// flight is watched: a pickup that goes before it lands (recalled to its pool, destroyed) gives
// its booking back to the player and to its site. A change of the bookings raises the kind's
// counter event, so displays of the stock minus what is in flight refresh.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"

namespace Engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Common::GameEvents {
class GameEvent;
}
namespace Gameplay::Gathering {
class Pickup;
class PickupSpawner;
}  // namespace Gameplay::Gathering

namespace Gameplay::Building {

class BuildingConstruction;

class BuildingConstructer final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::GameObject> woodPickup, rockPickup, bonePickup, dinoEggPickup;
  Engine::Ref<Engine::GameObject> woodVisual, rockVisual, boneVisual, dinoEggVisual;
  Engine::Ref<Gathering::PickupSpawner> pickupSpawner;
  // Raised when the amount in flight of the kind changes (optional).
  Engine::Ref<Common::GameEvents::GameEvent> onUpdateWoodCounter, onUpdateRockCounter, onUpdateBoneCounter;

  // Throws one pickup carrying exactly `spawnCount` of `type` from the player to `target`. Null,
  // nothing thrown, for a kind it has no pickup for ("Unsupported spawn type: {kind}" logged for
  // kinds it never throws) or without a spawner.
  Gathering::Pickup* SpawnResource(Common::ConstantsAndEnums::PickupType type, int spawnCount,
                                   Engine::Transform* target);

  // The player's amounts booked in flight by every site, per kind.
  [[nodiscard]] std::int32_t InFlight(Common::ConstantsAndEnums::PickupType type) const;
  // Books a thrown pickup's amount for `site` (a pickup, when given, is watched until it lands).
  void Book(Common::ConstantsAndEnums::PickupType type, std::int32_t amount, Gathering::Pickup* pickup = nullptr,
            BuildingConstruction* site = nullptr);
  // A pickup reached its site: its flight ends and the amount is released.
  void Landed(const Gathering::Pickup* pickup, Common::ConstantsAndEnums::PickupType type, std::int32_t amount);
  // Never below 0.
  void Release(Common::ConstantsAndEnums::PickupType type, std::int32_t amount);
  // Gives back the bookings of flights whose pickup went without landing (also each frame).
  void ReleaseLostFlights();
  // The stock of a kind minus what is in flight: what a site may still ask for.
  [[nodiscard]] std::int32_t Available(Common::ConstantsAndEnums::PickupType type) const;

  // How many constructers have woken and are not destroyed yet, in any world. A search for one
  // on the active objects can only succeed while this is above zero, so a display that waits for
  // one skips its scene walk while there is none.
  [[nodiscard]] static int AwakeCount() noexcept { return s_awakeCount; }

  static void Reflect(Engine::TypeBuilder<BuildingConstructer>& t);

protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

private:
  struct Flight {
    Engine::Ref<Gathering::Pickup> pickup;
    Common::ConstantsAndEnums::PickupType kind;
    std::int32_t amount;
    Engine::Ref<BuildingConstruction> site;
  };
  void RaiseCounter(Common::ConstantsAndEnums::PickupType type) const;

  static inline int s_awakeCount = 0;
  std::map<Common::ConstantsAndEnums::PickupType, std::int32_t> _inFlight;
  std::vector<Flight> _flights;
};

}  // namespace Gameplay::Building
