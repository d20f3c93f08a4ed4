#pragma once
// The component on the root of every level template: where the player, the merchant and the
// T-Rex may stand, the run-time lists the level owns, and the level's persistent entry counter.
#include <string>
#include <vector>

#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Transform.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}

namespace Gameplay::Levels {

class Level final : public Engine::Behaviour {
public:
  static constexpr const char* NumKey = "NumberOfTimesEntered";

  Common::ConstantsAndEnums::LevelName levelName = Common::ConstantsAndEnums::LevelName::None;
  bool hideResources = false;
  std::vector<Engine::Ref<Engine::Transform>> spawnTransforms;
  Engine::Ref<Engine::Transform> merchantSpawnTransform;
  std::vector<Engine::Ref<Engine::Transform>> tRexSpawnTransforms;
  Engine::CallbackList updateResources;
  Engine::CallbackList levelLoaded;
  Engine::CallbackList levelStart;
  // The run-time lists that belong to this level, emptied on every new copy.
  std::vector<Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs>> targetIDLists;

  // Raised with the level's name when a level has been loaded.
  static inline Engine::Event<Common::ConstantsAndEnums::LevelName> OnLevelLoaded;

  // ---- entry counter, saved under "<levelName>NumberOfTimesEntered"
  [[nodiscard]] static std::string EnterCounterKey(Common::ConstantsAndEnums::LevelName name);
  // True while the counter is 0: during the load of the first visit, before the level starts.
  [[nodiscard]] bool IsFirstTime() const;
  [[nodiscard]] int GetPreviousEnterCounter() const;
  void IncrementLevelEnterCounter();

  // Empties every list of targetIDLists, logging "Clear list <name>" for each.
  void ClearRuntimeData();
  // Called by the loop state: raises OnLevelLoaded with the name, then `levelLoaded`.
  void LevelLoaded();
  // Hides the Pickup of every active object tagged "Pickup" (leftovers of the previous level).
  void DestroyPickups();
  // Applies the resources' delayed multiplication, then raises `updateResources`.
  void ExecuteDelayedResourceModifications();

  static void Reflect(Engine::TypeBuilder<Level>& t);

protected:
  // Raises levelStart, hides leftover pickups, counts this visit, applies delayed modifications.
  void Start() override;
};

}  // namespace Gameplay::Levels
