#pragma once
// A blockage across a road (fallen trunks, a rock slide, brambles): its clearing plays the
// player's gathering animation for a few seconds with the player's input off, then records the
// blockage as cleaned in the world flags (once), tells the blockage's listeners and removes the
// blockage for good. A blockage already cleaned is removed as soon as it is created.
#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "game/Common/ConstantsAndEnums/Enums.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class Animator;
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Building {

class BlockageRemover final : public Engine::Behaviour {
public:
  static constexpr const char* GatheringWood = "GatheringWood";
  static constexpr const char* GatheringRocks = "GatheringRocks";

  Common::ConstantsAndEnums::Enums::BuildingType blockageType =
      Common::ConstantsAndEnums::Enums::BuildingType::ForestBlockage;
  Common::ConstantsAndEnums::Enums::BlockageType type = Common::ConstantsAndEnums::Enums::BlockageType::Forest;
  Common::DataStructures::NumberVariables::FloatReference blockageCleaningAnimationDuration;
  Engine::Ref<Engine::GameObject> blockageRootObject;
  Engine::Ref<Engine::GameObject> workParticles;
  Engine::Ref<Engine::Transform> particleSpawnTransform;
  Engine::CallbackList blockageForestRemoved, blockageMountainsRemoved, blockageBattleZoneRemoved,
      blockageForestTotemRuinsRemoved, blockageBattleZoneTotemRuinsRemoved, blockageObeliskRemoved,
      blockageDinoFarmRemoved, blockageRaftRemoved;

  // Starts the clearing; a blockage already cleaned or being cleared ignores it.
  void RemoveBlockageAnimation();
  // Records the blockage as cleaned (and saves), then invokes the list of its type.
  void SaveBlockageRemoved();
  void DestroyBlockageIfAlreadyCleaned();

  // The player's animator parameter the clearing plays.
  [[nodiscard]] const char* AnimationParameter() const noexcept;
  [[nodiscard]] bool IsClearing() const noexcept { return _clearing; }

  static void Reflect(Engine::TypeBuilder<BlockageRemover>& t);

protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

private:
  [[nodiscard]] bool AlreadyCleaned() const;
  [[nodiscard]] Engine::Routine Clearing();

  bool _isAttacking = false;
  bool _clearing = false;
  bool _saved = false;
  Engine::Ref<Engine::Animator> _animator;
};

}  // namespace Gameplay::Building
