#include "game/Gameplay/Building/BuildingConstructer.h"

#include <algorithm>

#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Gathering/Pickup.h"
#include "game/Gameplay/Gathering/PickupSpawner.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"

namespace Gameplay::Building {

using Common::ConstantsAndEnums::PickupType;

bool BuildingConstructer::SpawnResource(PickupType type, int spawnCount, Engine::Transform* target) {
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
      return false;
    default:
      Engine::Log::Error("Unsupported spawn type: " + Engine::EnumToString(type));
      return false;
  }
  Gathering::PickupSpawner* spawner = pickupSpawner.Get();
  if (!pickup || !spawner) {
    Engine::Log::Error("The building constructer '" + name() + "' has no pickup or spawner for " +
                       Engine::EnumToString(type));
    return false;
  }
  spawner->targetTransform = target;
  Engine::GameObject* thrown = spawner->DropPickup(spawnCount, *pickup, transform()->position(), nullptr, visual);
  if (!thrown) return false;
  // The flight goes to the site, even when a picker (the player's own) is closer.
  if (auto* item = thrown->GetComponentInChildren<Gathering::Pickup>(true))
    item->SetTarget(spawner->targetSearchSet.Get(), target);
  return true;
}

std::int32_t BuildingConstructer::InFlight(PickupType type) const {
  const auto it = _inFlight.find(type);
  return it == _inFlight.end() ? 0 : it->second;
}

void BuildingConstructer::Book(PickupType type, std::int32_t amount) {
  _inFlight[type] += amount;
}

void BuildingConstructer::Release(PickupType type, std::int32_t amount) {
  auto& booked = _inFlight[type];
  booked = std::max(0, booked - amount);
}

std::int32_t BuildingConstructer::Available(PickupType type) const {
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
      .Field("pickupSpawner", &BuildingConstructer::pickupSpawner);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::BuildingConstructer, "BuildingConstructer")
