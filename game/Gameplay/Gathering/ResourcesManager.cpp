/*
 * Keeps one cached record in static state and writes it through the save service after each
 * change. Operations reach the record through Loaded, which fetches it once. Increases then run in
 * a fixed order: change, Save, CheckTargetItem, and last the caller's event, so listeners see
 * amounts that are already stored.
 */
#include "game/Gameplay/Gathering/ResourcesManager.h"

#include <stdexcept>

#include "game/Infrastructure/PlayerProgress/ISaveLoadService.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::Gathering {

using Common::ConstantsAndEnums::PickupType;
using Common::GameEvents::GameEvent;

IPricedItem* ResourcesManager::WatchedItem::Get() const noexcept {
  // A null control means the item is no engine object, so its lifetime is not tracked and it must
  // stay alive while watched.
  if (control && !control->object) return nullptr;
  return item;
}

Infrastructure::PlayerProgress::ISaveLoadService& ResourcesManager::Service() {
  if (!_saveLoadService) {
    _saveLoadService =
        &Infrastructure::Services::ServiceContext::Require<Infrastructure::PlayerProgress::ISaveLoadService>();
  }
  return *_saveLoadService;
}

Resources& ResourcesManager::Loaded() {
  if (!_currentResources) _currentResources = Service().LoadResources();
  return *_currentResources;
}

void ResourcesManager::Save() {
  // Dereferences the optional unchecked, so Loaded must have run first.
  Service().SaveResources(*_currentResources);
}

std::int32_t ResourcesManager::GetResourceAmount(PickupType type) {
  return Loaded()[type];
}

void ResourcesManager::IncreaseResourceCounter(PickupType type, std::int32_t increase, GameEvent* resourceUpdateEvent) {
  AddResources(type, increase);
  if (resourceUpdateEvent) resourceUpdateEvent->Raise();
}

void ResourcesManager::AddResources(PickupType type, std::int32_t increase) {
  Resources& current = Loaded();
  // Through the record's own arithmetic, so overflow wraps the same way everywhere.
  Resources gain;
  // An unsupported kind throws here, before the record is changed or saved.
  gain[type] = increase;
  current += gain;
  Save();
  CheckTargetItem();
}

void ResourcesManager::IncreaseResourceCounter(const Resources& amount) {
  Loaded() += amount;
  Save();
  CheckTargetItem();
}

void ResourcesManager::ResetResources(PickupType type, GameEvent* resourceUpdateEvent) {
  Loaded()[type] = 0;
  Save();
  if (resourceUpdateEvent) resourceUpdateEvent->Raise();
}

void ResourcesManager::ExecuteDelayedResourceMultiply() {
  // Exactly 1 is the "nothing pending" mark. With 0.5 pending, 7 Wood becomes 3, and the reset to
  // 1 keeps a second call from scaling again.
  if (_multiplier == 1.0f) return;
  Loaded().MultiplyCommon(_multiplier);
  _multiplier = 1.0f;
  Save();
}

bool ResourcesManager::IsEnoughResources(const IPricedItem& item) {
  const Resources& current = Loaded();
  // Holding exactly the price is enough, and an empty price table counts as affordable.
  for (const auto& [type, price] : item.GetPriceTable())
    if (current[type] < price) return false;
  return true;
}

void ResourcesManager::SetTargetItem(IPricedItem* item, GameEvent* enoughResources) {
  // Setting an item tests nothing yet; even one already affordable is noticed only at the next
  // increase. A null item ends the watch.
  _targetItem.item = item;
  _targetItem.control = nullptr;
  if (auto* object = dynamic_cast<Engine::Object*>(item)) _targetItem.control = object->Control();
  _enoughResources.Reset(enoughResources);
}

IPricedItem* ResourcesManager::TargetItem() noexcept {
  return _targetItem.Get();
}

void ResourcesManager::CheckTargetItem() {
  IPricedItem* item = _targetItem.Get();
  GameEvent* enoughResources = _enoughResources.Get();
  if (!item || !enoughResources || !IsEnoughResources(*item)) return;
  // Stop watching before anyone hears of it: a listener or the tutorial may watch the next item
  // (which must survive), and a gain made while raising must not raise the event again.
  _targetItem = {};
  _enoughResources.Reset();
  enoughResources->Raise();
  if (_findNextTutorialTarget) _findNextTutorialTarget();
}

void ResourcesManager::Reset() {
  BonusResources = Resources{};
  // Drops the cached record without saving it; the next Loaded call reads it from the service
  // again.
  _currentResources.reset();
  _saveLoadService = nullptr;
  _multiplier = 1.0f;
  _targetItem = {};
  _enoughResources.Reset();
  _findNextTutorialTarget = nullptr;
}

}  // namespace Gameplay::Gathering
