/*
 * Runs a site that is paid in resources stage by stage. The trigger remembers the constructer
 * standing at the site; Update then pulls pickups from it, and each is booked on both sides until
 * Deliver or ReleaseLost ends its flight. The stock is charged in Deliver, on landing, not at the
 * throw. AddResources lowers the current stage's remaining prices, SkipFinishedStages moves on
 * past completed stages, and FinishConstruction switches the site off. _currentStage, the stage
 * list and _remainingResourceAmounts must move together, and IsFinished loads them on first need.
 */
#include "game/Gameplay/Building/BuildingConstruction.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Core/EnumNames.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Store/Prefs.h"
#include "engine/Store/PrefsStore.h"
#include "game/Common/GameEvents/ProgressEvents.h"
#include "game/Gameplay/Building/BuildingConstructer.h"
#include "game/Gameplay/Building/BuildingStages.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Player/PlayerReferenceTable.h"
#include "game/Gameplay/Shop/StagePrice.h"
#include "game/Gameplay/Shop/UpgradesStagesBalance.h"

namespace Gameplay::Building {

using Common::ConstantsAndEnums::PickupType;

namespace {

// The kinds SpawnResource has a pickup for; a kind added there has to be added here too, or Pull
// and Deliver pass it over.
bool Throwable(PickupType type) {
  return type == PickupType::Wood || type == PickupType::Rock || type == PickupType::Bone;
}

BuildingConstructer* ConstructerOf(Engine::Collider& other) {
  auto* table = other.gameObject()->GetComponent<Player::PlayerReferenceTable>();
  return table ? table->buildingConstructer.Get() : nullptr;
}

}  // namespace

int BuildingConstruction::NumberOfStages() const {
  const Shop::UpgradesStagesBalance* balance = upgradesStagesBalance.Get();
  return balance ? balance->numberOfStages : 0;
}

std::string BuildingConstruction::SiteName() const {
  return fmt::format("Construction site '{}' ({})", gameObject() ? gameObject()->name() : name(),
                     Engine::EnumToString(buildingType));
}

// Starts with no bookings and passes stages already complete. A site finished in the save
// announces it again here, so OnConstructionFinish listeners also run for old sites.
void BuildingConstruction::Start() {
  _spawnedAmount.clear();
  _canPull = true;
  Load();
  SkipFinishedStages();
  if (IsFinished()) FinishConstruction();
}

void BuildingConstruction::Load() {
  if (_isLoaded) return;
  BuildingStages* stages = buildingStages.Get();
  int saved = stages ? stages->LoadBuildingStage() : 0;
  if (stages) stages->LoadStage();
  const int count = NumberOfStages();
  if (saved > count && count >= 0) {
    // Never written by this game; read as finished, and the save is left as it is.
    if (!_reportedBadStage)
      Engine::Log::Error(fmt::format("{}: the saved stage {} is beyond its last stage {}; it reads as finished.",
                                     SiteName(), saved, count));
    _reportedBadStage = true;
    saved = count;
  }
  _currentStage = saved;
  // A finished site leaves here with _isLoaded still false and no stage list built, so a later
  // IsFinished reads the saved stage again.
  if (count < 0 || saved >= count) return;
  CreateStages();
  // Set before UpdateStageResources, whose IsFinished call would otherwise enter Load again
  // without end.
  _isLoaded = true;
  UpdateStageResources(saved);
}

void BuildingConstruction::CreateStages() {
  _constructionStages.clear();
  Shop::UpgradesStagesBalance* balance = upgradesStagesBalance.Get();
  const int count = NumberOfStages();
  _constructionStages.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    ConstructionStage& stage = _constructionStages.emplace_back(buildingType, i);
    // A touched stage keeps the amounts it already has; only an untouched one starts from the full
    // prices.
    if (stage.IsStageTouched() || !balance) continue;
    RemainingPrices prices;
    for (const auto& [kind, price] : balance->GetPricesByStage(i)) prices[kind] = price;
    stage.SetRemainingPrices(std::move(prices));
  }
}

// Keeps the address of the stage's prices, not a copy, so it must be called after each change of
// stage. Once the site is finished the old pointer stays, which is why readers test IsFinished
// first.
void BuildingConstruction::UpdateStageResources(int stage) {
  if (IsFinished() || stage < 0 || static_cast<std::size_t>(stage) >= _constructionStages.size()) return;
  _remainingResourceAmounts = &_constructionStages[static_cast<std::size_t>(stage)].GetRemainingPrices();
}

bool BuildingConstruction::IsFinished() {
  if (!_isLoaded) Load();
  return _currentStage >= NumberOfStages();
}

bool BuildingConstruction::StageComplete(int stage) {
  // Outside the stage list the stage number decides: with no list and _currentStage at 3, stage 2
  // is complete and stage 3 is not.
  if (stage < 0 || static_cast<std::size_t>(stage) >= _constructionStages.size()) return stage < _currentStage;
  return _constructionStages[static_cast<std::size_t>(stage)].IsStageDone();
}

void BuildingConstruction::SkipFinishedStages() {
  while (!IsFinished() && StageComplete(_currentStage)) {
    if (BuildingStages* stages = buildingStages.Get()) stages->NextStage();
    // Listeners get the number of the stage just finished: finishing stage 1 sends 1 while
    // _currentStage already reads 2.
    const int done = _currentStage++;
    UpdateStageResources(_currentStage);
    Common::GameEvents::ProgressEvents::StageFinished.Invoke(buildingType, done);
  }
}

void BuildingConstruction::CheckIfFinishedConstruction() {
  if (IsFinished()) FinishConstruction();
}

// Start, AddResources and CheckIfFinishedConstruction can each come here, so listeners may be
// invoked more than once for one site.
void BuildingConstruction::FinishConstruction() {
  SetEnabled(false);
  OnConstructionFinish.Invoke();
}

int BuildingConstruction::InFlight(PickupType type) const {
  const auto it = _spawnedAmount.find(type);
  return it == _spawnedAmount.end() ? 0 : it->second;
}

void BuildingConstruction::Update() {
  Pull();
}

void BuildingConstruction::Pull() {
  BuildingConstructer* constructor = _constructor.Get();
  if (!constructor || !_canPull || IsFinished() || !_remainingResourceAmounts) return;
  bool thrown = false;
  const int perPickup = spawnCountAtATime.Value();
  for (const auto& [kind, remaining] : *_remainingResourceAmounts) {
    if (remaining <= 0) continue;
    if (!Throwable(kind)) {
      // Eggs are never taken by a site; any other kind is a content fault.
      if (kind != PickupType::DinoEgg) Engine::Log::Error("Unsupported spawn type: " + Engine::EnumToString(kind));
      continue;
    }
    // With 10 remaining, 4 in flight, 5 per pickup and 3 available, min(6, 5, 3) throws 3; amounts
    // already on their way are not asked for twice.
    const int c = std::min({remaining - InFlight(kind), perPickup, constructor->Available(kind)});
    if (c <= 0) continue;
    const int held = Gathering::ResourcesManager::GetResourceAmount(kind);
    const PickupType thrownKind = kind;
    Gathering::Pickup* pickup = constructor->SpawnResource(kind, c, pullTransform.Get());
    if (!pickup) continue;
    Engine::Log::Debug([&] {
      return fmt::format("Delivery thrown: {} {} to {} (held {}, {} in flight)", Engine::EnumToString(thrownKind), c,
                         Engine::EnumToString(buildingType), held, constructor->InFlight(thrownKind) + c);
    });
    _spawnedAmount[kind] += c;
    constructor->Book(kind, c, pickup, this);
    // Kept apart from _constructor, which empties when the player walks out while pickups are
    // still flying; Deliver needs it to end the booking.
    _bookedWith = constructor;
    thrown = true;
  }
  if (thrown) {
    _canPull = false;
    StartCoroutine(PullPause());
  }
}

Engine::Routine BuildingConstruction::PullPause() {
  co_await Engine::WaitForSeconds(delayBetweenPullsInSeconds);
  _canPull = true;
}

// Called by the constructer, which releases its own total itself; nothing is refunded, since the
// stock is charged only on landing.
void BuildingConstruction::ReleaseLost(PickupType type, int amount) {
  auto& booked = _spawnedAmount[type];
  booked = std::max(0, booked - amount);
}

// Both bookings end before the payment, whatever is paid: with 5 thrown and 3 left in stock, 5 are
// released and 3 paid.
void BuildingConstruction::Deliver(PickupType type, int amount, const Gathering::Pickup* flight) {
  if (amount <= 0) return;
  auto& booked = _spawnedAmount[type];
  booked = std::max(0, booked - amount);
  if (BuildingConstructer* from = _bookedWith.Get()) from->Landed(flight, type, amount);
  if (!Throwable(type)) return;
  // What the stock still holds: it can never go negative.
  const int paid = std::min(amount, Gathering::ResourcesManager::GetResourceAmount(type));
  if (paid <= 0) return;
  // Stock and site change in one transaction, so the store does not keep a charge without its
  // delivery.
  const bool stored = Engine::Prefs::Store().Transaction([&] {
    Gathering::ResourcesManager::AddResources(type, -paid);
    AddResources(type, paid);
  });
  if (!stored)
    Engine::Log::Error(
        fmt::format("{}: a delivery of {} {} was not stored.", SiteName(), paid, Engine::EnumToString(type)));
}

// Spreads a delivery over stages: with 5 wood remaining and 8 given, 5 complete the stage if
// nothing else is owed and 3 go to the next. The loop ends when the current stage needs no more of
// the kind.
void BuildingConstruction::AddResources(PickupType type, int amount) {
  if (!_isLoaded) Load();
  while (amount > 0 && !IsFinished() && _remainingResourceAmounts) {
    const int remaining = (*_remainingResourceAmounts)[type];
    if (remaining <= 0) break;
    const int a = std::min(remaining, amount);
    _constructionStages[static_cast<std::size_t>(_currentStage)].SetRemaining(type, remaining - a);
    SkipFinishedStages();
    amount -= a;
    OnUpdateRemainingResources.Invoke();
  }
  if (IsFinished()) FinishConstruction();
}

int BuildingConstruction::GetMaxNeededByType(PickupType type) {
  Shop::UpgradesStagesBalance* balance = upgradesStagesBalance.Get();
  if (!balance) return 0;
  int sum = 0;
  for (const std::int32_t price : balance->GetPricesByType(type)) sum += price;
  return sum;
}

// The current stage's rest plus the full price of each later one: 4 left now and later prices of
// 10 and 20 give 34. Pickups in flight still count as remaining.
int BuildingConstruction::GetTotalRemainingByType(PickupType type) {
  if (IsFinished()) return 0;
  int total = GetRemainingByType(type);
  if (Shop::UpgradesStagesBalance* balance = upgradesStagesBalance.Get())
    for (int i = _currentStage + 1; i < NumberOfStages(); ++i) total += balance->GetPriceByStageAndType(i, type);
  return total;
}

int BuildingConstruction::GetRemainingByType(PickupType type) {
  if (IsFinished() || !_remainingResourceAmounts) return 0;
  const auto it = _remainingResourceAmounts->find(type);
  return it == _remainingResourceAmounts->end() ? 0 : it->second;
}

int BuildingConstruction::GetStageRemaining() {
  if (IsFinished() || !_remainingResourceAmounts) return 0;
  int sum = 0;
  for (const auto& [kind, amount] : *_remainingResourceAmounts) sum += amount;
  return sum;
}

// Writes the amount and nothing more: unlike AddResources, it does not itself pass a finished
// stage or invoke OnUpdateRemainingResources.
void BuildingConstruction::SetRemainingByType(PickupType type, int remaining) {
  if (IsFinished()) return;
  _constructionStages[static_cast<std::size_t>(_currentStage)].SetRemaining(type, remaining);
}

void BuildingConstruction::OnTriggerEnter(Engine::Collider& other) {
  if (BuildingConstructer* constructer = ConstructerOf(other)) {
    _constructor = constructer;
    Engine::Log::Debug([&] { return SiteName() + ": constructer " + constructer->name() + " entered"; });
  }
}

void BuildingConstruction::OnTriggerExit(Engine::Collider& other) {
  // Only the constructer now held is let go; another one leaving does not stop the deliveries.
  if (BuildingConstructer* constructer = ConstructerOf(other); constructer && constructer == _constructor.Get())
    _constructor.Reset();
}

std::vector<std::string> BuildingConstruction::ConfigurationFaults() const {
  std::vector<std::string> faults;
  auto* balance = upgradesStagesBalance.Get();
  if (!balance) {
    faults.push_back(SiteName() + " has no upgradesStagesBalance");
    return faults;
  }
  const int count = balance->numberOfStages;
  if (count < 0) return faults;
  const BuildingStages* stages = buildingStages.Get();
  if (!stages) {
    faults.push_back(SiteName() + " has no buildingStages");
  } else if (stages->stageVisuals.size() < static_cast<std::size_t>(count) + 1) {
    faults.push_back(
        fmt::format("{} has {} stage visuals for {} stages; it needs {} (one per stage and the finished one)",
                    SiteName(), stages->stageVisuals.size(), count, count + 1));
  }
  // Bounded by both the count and the price list, which may differ in length. Eggs are reported
  // here too, though Pull passes over them without an error.
  for (int i = 0; i < count && i < static_cast<int>(balance->stagePrices.size()); ++i) {
    const auto* price = balance->stagePrices[static_cast<std::size_t>(i)].Get();
    if (!price) continue;
    for (PickupType kind : price->resourceTypes)
      if (!Throwable(kind))
        faults.push_back(fmt::format("{}: stage {} asks for {}, which the constructer cannot throw", SiteName(), i,
                                     Engine::EnumToString(kind)));
  }
  return faults;
}

// Registers the set-up only; stage, bookings and the held constructer are runtime state, filled by
// Load, Pull and the trigger.
void BuildingConstruction::Reflect(Engine::TypeBuilder<BuildingConstruction>& t) {
  t.Base<Engine::Behaviour>()
      .Field("buildingType", &BuildingConstruction::buildingType)
      .Field("buildingStages", &BuildingConstruction::buildingStages)
      .Field("pullTransform", &BuildingConstruction::pullTransform)
      .Field("upgradesStagesBalance", &BuildingConstruction::upgradesStagesBalance)
      .Field("delayBetweenPullsInSeconds", &BuildingConstruction::delayBetweenPullsInSeconds)
      .Field("spawnCountAtATime", &BuildingConstruction::spawnCountAtATime)
      .Method("CheckIfFinishedConstruction", &BuildingConstruction::CheckIfFinishedConstruction)
      .Method("FinishConstruction", &BuildingConstruction::FinishConstruction);
}

}  // namespace Gameplay::Building

ENGINE_REGISTER_TYPE(Gameplay::Building::BuildingConstruction, "BuildingConstruction")
