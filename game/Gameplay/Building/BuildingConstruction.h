#pragma once
// A construction site. While the player stands in its trigger, it pulls what the current stage
// still needs out of the player's stock: one delivery pickup per needed kind and pull, carrying
// c = min(spawnCountAtATime, the player's amount not already in flight, the stage's need not
// already in flight), booked in flight at the throw. When a pickup reaches the site's picker
// (Deliver), the stock's decrease and the stage's credit are written in ONE store transaction,
// so a process killed while pickups fly loses nothing and credits nothing twice.
//
// Stages advance when their amounts reach 0; the remaining amounts and the stage are saved
// (ConstructionStage, BuildingStages). When the last stage is done the site disables itself and
// raises OnConstructionFinish; it does not touch the world flags.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "game/Common/ConstantsAndEnums/Enums.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"
#include "game/Gameplay/Building/ConstructionStage.h"

namespace Engine {
class Collider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Gathering {
class Pickup;
}
namespace Gameplay::Shop {
class UpgradesStagesBalance;
}

namespace Gameplay::Building {

class BuildingConstructer;
class BuildingStages;

class BuildingConstruction final : public Engine::Behaviour {
public:
  Engine::Event<> OnUpdateRemainingResources;
  Engine::Event<> OnConstructionFinish;

  Common::ConstantsAndEnums::Enums::BuildingType buildingType =
      Common::ConstantsAndEnums::Enums::BuildingType::BlacksmithHub01;
  Engine::Ref<BuildingStages> buildingStages;
  Engine::Ref<Engine::Transform> pullTransform;
  Engine::Ref<Shop::UpgradesStagesBalance> upgradesStagesBalance;
  float delayBetweenPullsInSeconds = 0.0f;
  Common::DataStructures::NumberVariables::IntReference spawnCountAtATime;

  [[nodiscard]] Common::ConstantsAndEnums::Enums::BuildingType BuildingType() const noexcept { return buildingType; }

  // Credits a delivered amount to the current stage (spilling into the next stages' need of the
  // kind; what no stage needs is dropped), advancing stages as they complete. Writes through.
  void AddResources(Common::ConstantsAndEnums::PickupType type, int amount);
  // A delivery pickup arrived: releases its booking and, in one store transaction, takes what
  // it carries from the player's stock (never below 0) and credits it with AddResources.
  // `flight` is the pickup that carried it, when known (its flight ends).
  void Deliver(Common::ConstantsAndEnums::PickupType type, int amount, const Gathering::Pickup* flight = nullptr);
  // A pickup thrown to this site went without landing: its booking is given back.
  void ReleaseLost(Common::ConstantsAndEnums::PickupType type, int amount);

  [[nodiscard]] bool IsFinished();
  [[nodiscard]] int GetMaxNeededByType(Common::ConstantsAndEnums::PickupType type);
  [[nodiscard]] int GetTotalRemainingByType(Common::ConstantsAndEnums::PickupType type);
  [[nodiscard]] int GetRemainingByType(Common::ConstantsAndEnums::PickupType type);
  [[nodiscard]] int GetStageRemaining();
  void SetRemainingByType(Common::ConstantsAndEnums::PickupType type, int remaining);
  [[nodiscard]] bool StageComplete(int stage);
  void SkipFinishedStages();
  void CheckIfFinishedConstruction();
  void FinishConstruction();
  void Load();

  // The stage being built (numberOfStages when finished) and what this site has in flight.
  [[nodiscard]] int CurrentStage() const noexcept { return _currentStage; }
  [[nodiscard]] int InFlight(Common::ConstantsAndEnums::PickupType type) const;
  [[nodiscard]] BuildingConstructer* Constructor() const noexcept { return _constructor.Get(); }
  // The pull of one frame (what Update does while the player is in the zone).
  void Pull();

  // Content faults of a site (fewer stage visuals than stages + 1, a price of a kind the
  // constructer cannot throw), each naming the site. A saved stage beyond the last is the
  // save's fault: Load() names it.
  [[nodiscard]] std::vector<std::string> ConfigurationFaults() const;

  static void Reflect(Engine::TypeBuilder<BuildingConstruction>& t);

protected:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

private:
  [[nodiscard]] int NumberOfStages() const;
  [[nodiscard]] std::string SiteName() const;
  void CreateStages();
  void UpdateStageResources(int stage);
  [[nodiscard]] Engine::Routine PullPause();

  int _currentStage = 0;
  std::vector<ConstructionStage> _constructionStages;
  RemainingPrices* _remainingResourceAmounts = nullptr;
  std::map<Common::ConstantsAndEnums::PickupType, int> _spawnedAmount;
  bool _canPull = true;
  bool _isLoaded = false;
  bool _reportedBadStage = false;
  Engine::Ref<BuildingConstructer> _constructor;
  // The constructer the pickups in flight came from (it may have left the zone since).
  Engine::Ref<BuildingConstructer> _bookedWith;
};

}  // namespace Gameplay::Building
