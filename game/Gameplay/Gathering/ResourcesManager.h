#pragma once
// The one holder of the player's current amounts, for the whole process: every gain and every
// expense goes through it. The record is loaded from the save service on first use and written
// back whole after every change (no batching, nothing to flush). Spending is an increase by a
// negative amount. Main thread only.
//
// Also held here: the bonus collected during the current run (for the level-exit offer), a
// pending multiplier for the common resources (Wood, Rock, Bone) that the player's death stores
// and a revive or the next level start applies, and one watched shop item whose event is raised
// once the item becomes affordable.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Gameplay/Gathering/IPricedItem.h"
#include "game/Gameplay/Gathering/Resources.h"

namespace Infrastructure::PlayerProgress {
class ISaveLoadService;
}  // namespace Infrastructure::PlayerProgress

namespace Gameplay::Gathering {

class ResourcesManager {
public:
  ResourcesManager() = delete;

  // Collected during the current location run; written by the level exit, cleared once paid.
  static inline Resources BonusResources{};

  // ---- the live record
  // Empty until the first operation that loads; never loads by itself.
  [[nodiscard]] static const std::optional<Resources>& CurrentResources() noexcept { return _currentResources; }
  // The typed operations take the six resource kinds only (std::out_of_range otherwise).
  [[nodiscard]] static std::int32_t GetResourceAmount(Common::ConstantsAndEnums::PickupType type);
  // AddResources, then raises the event (when given) so displays of that kind refresh.
  static void IncreaseResourceCounter(Common::ConstantsAndEnums::PickupType type, std::int32_t increase,
                                      Common::GameEvents::GameEvent* resourceUpdateEvent);
  // Adds the signed increase to one kind, saves, checks the watched item. Raises nothing.
  static void AddResources(Common::ConstantsAndEnums::PickupType type, std::int32_t increase);
  // Adds a whole record (the argument is not changed), saves, checks the watched item. Raises nothing.
  static void IncreaseResourceCounter(const Resources& amount);
  // Sets one kind to 0, saves, raises the event (when given).
  static void ResetResources(Common::ConstantsAndEnums::PickupType type,
                             Common::GameEvents::GameEvent* resourceUpdateEvent);

  // ---- the delayed multiplier of the common resources
  // Replaces any earlier pending multiplier.
  static void SetResourceMultiplier(float multiplier) noexcept { _multiplier = multiplier; }
  [[nodiscard]] static float PendingMultiplier() noexcept { return _multiplier; }
  // With a pending multiplier other than 1: scales Wood, Rock and Bone (truncating), saves, and
  // sets the multiplier back to 1. With 1 pending it does nothing, not even a load.
  static void ExecuteDelayedResourceMultiply();

  // ---- affordability and the watched item
  // True when every kind in the price table is held at least at its price (loads if needed).
  [[nodiscard]] static bool IsEnoughResources(const IPricedItem& item);
  // Watches one item (replacing the previous one); after a gain makes it affordable, the event is
  // raised, the tutorial is asked for its next target, and the item is no longer watched. An item
  // or event that is an engine object and is destroyed counts as not set.
  static void SetTargetItem(IPricedItem* item, Common::GameEvents::GameEvent* enoughResources);
  [[nodiscard]] static IPricedItem* TargetItem() noexcept;

  // ---- wiring
  // The service to load and save through; when none is set, the first load takes it from the
  // process's service container. The service must outlive its use here.
  static void SetSaveLoadService(Infrastructure::PlayerProgress::ISaveLoadService* service) noexcept {
    _saveLoadService = service;
  }
  // Called after a watched item became affordable: the tutorial stages find their next target.
  static void SetFindNextTutorialTarget(std::function<void()> findNextTarget) {
    _findNextTutorialTarget = std::move(findNextTarget);
  }
  // Forgets everything (record, service, bonus, multiplier, watched item, tutorial call), as at
  // process start: for a new session in the same process, and for tests.
  static void Reset();

private:
  struct WatchedItem {
    IPricedItem* item;
    std::shared_ptr<Engine::ObjectControl> control;  // set when the item is an engine object
    [[nodiscard]] IPricedItem* Get() const noexcept;
  };

  [[nodiscard]] static Resources& Loaded();
  [[nodiscard]] static Infrastructure::PlayerProgress::ISaveLoadService& Service();
  static void Save();
  static void CheckTargetItem();

  static inline std::optional<Resources> _currentResources;
  static inline Infrastructure::PlayerProgress::ISaveLoadService* _saveLoadService = nullptr;
  static inline float _multiplier = 1.0f;
  static inline WatchedItem _targetItem{nullptr, nullptr};
  static inline Engine::Ref<Common::GameEvents::GameEvent> _enoughResources;
  static inline std::function<void()> _findNextTutorialTarget;
};

}  // namespace Gameplay::Gathering
