/*
 * Turns a spawn request into a coroutine of the pickup spawner. Start may first replace
 * resourceAmount with the current location's range; SpawnItem then picks a visual, settles the
 * minimum and maximum, and passes them on with this object's position and transform. The bounds
 * are looked up at each spawn, from resourceAmount first and from the balance formulas as a
 * fallback.
 */
#include "game/Gameplay/Shop/ItemSpawner.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/BalanceScripts/GlobalLocationFormulas.h"
#include "game/Common/BalanceScripts/LocationFormulas.h"
#include "game/Common/CustomTags/TagContainer.h"
#include "game/Gameplay/Gathering/PickupSpawner.h"

namespace Gameplay::Shop {

namespace {

// GetIntValue needs a non-const formula, hence the cast. A missing formula counts as 0.
int FloorOf(const Common::BalanceScripts::BalanceFormula* formula) {
  using Common::BalanceScripts::BalanceFormula;
  return formula ? const_cast<BalanceFormula*>(formula)->GetIntValue(BalanceFormula::Rounding::Floor) : 0;
}

}  // namespace

void ItemSpawner::Start() {
  ApplyLocationOverrides(Common::BalanceScripts::GlobalLocationFormulas::Instance());
}

void ItemSpawner::ApplyLocationOverrides(const Common::BalanceScripts::GlobalLocationFormulas* formulas) {
  if (!formulas || !formulas->OverridesAvailable()) return;
  // The parents are searched only when no container is set, and the result stays in tags for later
  // calls.
  if (!tags) tags = gameObject()->GetComponentInParent<Common::CustomTags::TagContainer>();
  const Common::CustomTags::TagContainer* container = tags.Get();
  const Common::BalanceScripts::LocationFormulas* location = formulas->GetCurrentLocationFormulas();
  if (!container || !location) return;
  Gathering::ResourceAmount amount;
  // The range is read into a local first, so resourceAmount keeps its configured values when the
  // location has none for these tags.
  if (location->ResourceAmount(container->Values(), amount)) resourceAmount = amount;
}

void ItemSpawner::SpawnItem() {
  Spawn(GetItemIdx(), -1);
}

void ItemSpawner::SpawnItem(int amount) {
  Spawn(GetItemIdx(), amount);
}

int ItemSpawner::GetItemIdx() {
  // With 3 variants the index is 0, 1 or 2. An empty list gives 0, which Spawn finds out of range
  // and turns into a null visual.
  if (selectionType == VisualSelectionType::Random && !visualVariants.empty())
    return Engine::Random::Global().Range(0, static_cast<int>(visualVariants.size()));
  return 0;
}

int ItemSpawner::GetMinResourceAmount() const {
  const float rangeMin = resourceAmount.min.Value();
  // The value is tested before it is floored: a minimum of 0.5 counts as set and gives 0, without
  // asking the formula.
  if (rangeMin > 0.0f) return static_cast<int>(std::floor(rangeMin));
  return FloorOf(minResourceAmount.Get());
}

// Chooses its source separately from the minimum, so a range with only its maximum above 0 takes
// the minimum from the formula.
int ItemSpawner::GetMaxResourceAmount() const {
  const float rangeMax = resourceAmount.max.Value();
  if (rangeMax > 0.0f) return static_cast<int>(std::floor(rangeMax));
  return FloorOf(maxResourceAmount.Get());
}

// Does nothing without a spawner or a pickup template. An amount of -1 is reserved and means the
// configured range; any other value becomes both bounds. So 10 gives 10 to 10, while -1 with a
// range of 2.7 to 5.2 gives 2 to 5.
void ItemSpawner::Spawn(int index, int amount) {
  Gathering::PickupSpawner* pickupSpawner = spawner.Get();
  const Engine::GameObject* pickupTemplate = pickup.Get();
  if (!pickupSpawner || !pickupTemplate) return;
  const int count = pickupSpawnCount.Value();
  const int minimum = amount == -1 ? GetMinResourceAmount() : amount;
  const int maximum = amount == -1 ? GetMaxResourceAmount() : amount;
  const Engine::GameObject* visual = index >= 0 && static_cast<std::size_t>(index) < visualVariants.size()
                                         ? visualVariants[static_cast<std::size_t>(index)].Get()
                                         : nullptr;
  StartCoroutine(pickupSpawner->SpawnResources(count, *pickupTemplate, transform()->position(), minimum, maximum,
                                               transform(), visual));
}

// SpawnItem is overloaded, so the cast picks the version without arguments for registration.
void ItemSpawner::Reflect(Engine::TypeBuilder<ItemSpawner>& t) {
  t.Base<Engine::Behaviour>()
      .Field("tags", &ItemSpawner::tags)
      .Field("pickup", &ItemSpawner::pickup)
      .Field("resourceAmount", &ItemSpawner::resourceAmount)
      .Field("minResourceAmount", &ItemSpawner::minResourceAmount)
      .Field("maxResourceAmount", &ItemSpawner::maxResourceAmount)
      .Field("spawner", &ItemSpawner::spawner)
      .Field("pickupSpawnCount", &ItemSpawner::pickupSpawnCount)
      .NonNegative()
      .Field("visualVariants", &ItemSpawner::visualVariants)
      .Field("selectionType", &ItemSpawner::selectionType)
      .Method("SpawnItem", static_cast<void (ItemSpawner::*)()>(&ItemSpawner::SpawnItem));
}

}  // namespace Gameplay::Shop

ENGINE_REGISTER_TYPE(Gameplay::Shop::ItemSpawner, "ItemSpawner")
