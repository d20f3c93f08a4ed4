#pragma once
// Counts a creature in the level's lists while it lives (enabled) and tells of its death once:
// the lists drop it, the designer death events run and OnEnemyDead is raised.
#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/TargetType.h"
#include "game/Common/DataStructures/RuntimeSets/TargetID.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}

namespace Gameplay::Enemies {

class EnemyDeathNotifier final : public Engine::Behaviour {
public:
  Engine::Event<> OnEnemyDead;

  Common::ConstantsAndEnums::TargetType targetType = Common::ConstantsAndEnums::TargetType::CreatureSmall;
  Engine::CallbackList spawnEvent;
  Engine::CallbackList deathEvent;
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> levelResourceSourcesRemaining;
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> allLiveCreatures;  // optional
  Engine::Ref<Engine::Transform> searchTargetTransform;

  void AddEnemyToEnemyList();
  void NotifyDeath();
  void UnsubscribeFromEnemyList();
  [[nodiscard]] bool NotifiedDeath() const noexcept { return _notifiedDeath; }
  [[nodiscard]] const Common::DataStructures::RuntimeSets::TargetID& EnemyID() const noexcept { return _enemyID; }

  static void Reflect(Engine::TypeBuilder<EnemyDeathNotifier>& t);

protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  Common::DataStructures::RuntimeSets::TargetID _enemyID;
  bool _notifiedDeath = false;
};

}  // namespace Gameplay::Enemies
