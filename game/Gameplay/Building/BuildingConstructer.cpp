/*
 * Throws pickups and keeps two records of them: _inFlight, a total per kind, and _flights, the
 * single pickups still under way. A site calls SpawnResource, then Book; the flight ends either in
 * Landed or, when LateUpdate finds the pickup gone or inactive, in ReleaseLostFlights. Both ways
 * lead to Release, which lowers the total and raises the counter event. Available subtracts the
 * totals from the stock, so an amount must be booked right after its throw or the next request
 * could count it again.
 */
#include "game/Gameplay/Building/BuildingConstructer.h"

#include <algorithm>

#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Gameplay/Building/BuildingConstruction.h"
#include "game/Gameplay/Gathering/Pickup.h"
#include "game/Gameplay/Gathering/PickupSpawner.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"

namespace Gameplay::Building {

using Common::ConstantsAndEnums::PickupType;

void BuildingConstructer::Awake() {
  ++s_awakeCount;
}

void BuildingConstructer::OnDestroy() {
  --s_awakeCount;
}

// Books nothing itself: the caller has to pass a returned pickup on to Book, and skips the booking
// when the result is null.
Gathering::Pickup* BuildingConstructer::SpawnResource(PickupType type, int spawnCount, Engine::Transform* target) {
  const Engine::GameObject* pickup = nullptr;
  const Engine::GameObject* visual = nullptr;
  switch (type) {
    case PickupType::Wood:
      pickup = woodPickup.Get();
      visual = woodVisual.Get();
      break;
    case PickupType::Rock:
      pickup = rockPickup.Get();
      visual = rockVisual.Get();
      break;
    case PickupType::Bone:
      pickup = bonePickup.Get();
      visual = boneVisual.Get();
      break;
    case PickupType::DinoEgg:
      // Eggs are not pulled from the player; farms take theirs at their counter.
      return nullptr;
    default:
      Engine::Log::Error("Unsupported spawn type: " + Engine::EnumToString(type));
      return nullptr;
  }
  Gathering::PickupSpawner* spawner = pickupSpawner.Get();
  if (!pickup || !spawner) {
    Engine::Log::Error("The building constructer '" + name() + "' has no pickup or spawner for " +
                       Engine::EnumToString(type));
    return nullptr;
  }
  // The spawner serves throws to different sites, so its target is set anew before each drop.
  spawner->targetTransform = target;
  Engine::GameObject* thrown = spawner->DropPickup(spawnCount, *pickup, transform()->position(), nullptr, visual);
  if (!thrown) return nullptr;
  // The flight goes to the site, even when a picker (the player's own) is closer.
  auto* item = thrown->GetComponentInChildren<Gathering::Pickup>(true);
  if (item) item->SetTarget(spawner->targetSearchSet.Get(), target);
  return item;
}

std::int32_t BuildingConstructer::InFlight(PickupType type) const {
  const auto it = _inFlight.find(type);
  return it == _inFlight.end() ? 0 : it->second;
}

void BuildingConstructer::Book(PickupType type, std::int32_t amount, Gathering::Pickup* pickup,
                               BuildingConstruction* site) {
  // The amount counts even without a pickup, but then no flight is watched and only Landed or
  // Release can give it back.
  _inFlight[type] += amount;
  if (pickup)
    _flights.push_back({Engine::Ref<Gathering::Pickup>(pickup), type, amount, Engine::Ref<BuildingConstruction>(site)});
  RaiseCounter(type);
}

void BuildingConstructer::Landed(const Gathering::Pickup* pickup, PickupType type, std::int32_t amount) {
  // The flight is struck off first; otherwise a delivered pickup that is then switched off would
  // look lost in LateUpdate and be released a second time.
  if (pickup) std::erase_if(_flights, [&](const Flight& flight) { return flight.pickup.Get() == pickup; });
  Release(type, amount);
}

void BuildingConstructer::Release(PickupType type, std::int32_t amount) {
  auto& booked = _inFlight[type];
  const std::int32_t before = booked;
  // Stops at 0: with 5 booked, releasing 8 leaves 0, and a release that changes nothing raises no
  // event.
  booked = std::max(0, booked - amount);
  if (booked != before) RaiseCounter(type);
}

void BuildingConstructer::ReleaseLostFlights() {
  // Moved out first: releasing raises events whose listeners may throw again.
  std::vector<Flight> lost;
  std::erase_if(_flights, [&](Flight& flight) {
    const Gathering::Pickup* pickup = flight.pickup.Get();
    // A pickup back in its pool still exists but is inactive, so both tests are needed.
    if (pickup && pickup->gameObject()->activeInHierarchy()) return false;
    lost.push_back(std::move(flight));
    return true;
  });
  for (const Flight& flight : lost) {
    // The site's booking goes first, so listeners of the counter event raised by Release find both
    // records lowered.
    if (BuildingConstruction* site = flight.site.Get()) site->ReleaseLost(flight.kind, flight.amount);
    Release(flight.kind, flight.amount);
  }
}

void BuildingConstructer::LateUpdate() {
  if (!_flights.empty()) ReleaseLostFlights();
}

void BuildingConstructer::RaiseCounter(PickupType type) const {
  const Engine::Ref<Common::GameEvents::GameEvent>* event = nullptr;
  switch (type) {
    case PickupType::Wood:
      event = &onUpdateWoodCounter;
      break;
    case PickupType::Rock:
      event = &onUpdateRockCounter;
      break;
    case PickupType::Bone:
      event = &onUpdateBoneCounter;
      break;
    // Kinds without a counter event change their total silently.
    default:
      return;
  }
  if (Common::GameEvents::GameEvent* raised = event->Get()) raised->Raise();
}

std::int32_t BuildingConstructer::Available(PickupType type) const {
  // With 10 in stock and 4 in flight, 6 are left; the floor of 0 covers a stock that has dropped
  // below the bookings.
  return std::max(0, Gathering::ResourcesManager::GetResourceAmount(type) - InFlight(type));
}

void BuildingConstructer::Reflect(Engine::TypeBuilder<BuildingConstructer>& t) {
  t.Base<Engine::Behaviour>()
      .Field("woodPickup", &BuildingConstructer::woodPickup)
      .Field("rockPickup", &BuildingConstructer::rockPickup)
      .Field("bonePickup", &BuildingConstructer::bonePickup)
      .Field("dinoEggPickup", &BuildingConstructer::dinoEggPickup)
      .Field("woodVisual", &BuildingConstructer::woodVisual)
      .Field("rockVisual", &BuildingConstructer::rockVisual)
      .Field("boneVisual", &BuildingConstructer::boneVisual)
      .Field("dinoEggVisual", &BuildingConstructer::dinoEggVisual)
      .Field("pickupSpawner", &BuildingConstructer::pickupSpawner)
      .Field("onUpdateWoodCounter", &BuildingConstructer::onUpdateWoodCounter)
      .Field("onUpdateRockCounter", &BuildingConstructer::onUpdateRockCounter)
      .Field("onUpdateBoneCounter", &BuildingConstructer::onUpdateBoneCounter);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::BuildingConstructer, "BuildingConstructer")
