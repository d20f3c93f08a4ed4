/*
 * Enters a creature in up to two target lists when it is enabled or started, and takes it out on
 * death, disable or destroy. The same _enemyID serves the adds and the removes, and _notifiedDeath
 * stops a second NotifyDeath from raising the events until the creature is added again.
 */
#include "game/Gameplay/Enemies/EnemyDeathNotifier.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"

namespace Gameplay::Enemies {

void EnemyDeathNotifier::OnEnable() {
  AddEnemyToEnemyList();
}
void EnemyDeathNotifier::Start() {
  AddEnemyToEnemyList();
}
void EnemyDeathNotifier::OnDisable() {
  UnsubscribeFromEnemyList();
}
void EnemyDeathNotifier::OnDestroy() {
  UnsubscribeFromEnemyList();
}

void EnemyDeathNotifier::AddEnemyToEnemyList() {
  // Re-arms the death notice, so a creature disabled and enabled again can report another death.
  _notifiedDeath = false;
  // Built on the first call and then kept; later changes to targetType or searchTargetTransform do
  // not reach it.
  if (!_enemyID)
    _enemyID = Common::DataStructures::RuntimeSets::TargetID(
        targetType, gameObject()->GetInstanceID(), searchTargetTransform ? searchTargetTransform.Get() : transform());
  if (levelResourceSourcesRemaining) levelResourceSourcesRemaining->Add(_enemyID);
  if (allLiveCreatures) allLiveCreatures->Add(_enemyID);
  spawnEvent.Invoke();
}

void EnemyDeathNotifier::NotifyDeath() {
  if (_notifiedDeath) return;
  // Set before the events, so a handler that calls NotifyDeath again returns at once.
  _notifiedDeath = true;
  // The lists drop the creature first, so handlers of both events already find it removed.
  UnsubscribeFromEnemyList();
  deathEvent.Invoke();
  OnEnemyDead.Invoke();
}

void EnemyDeathNotifier::UnsubscribeFromEnemyList() {
  if (!_enemyID) return;
  if (levelResourceSourcesRemaining) levelResourceSourcesRemaining->Remove(_enemyID);
  if (allLiveCreatures) allLiveCreatures->Remove(_enemyID);
}

void EnemyDeathNotifier::Reflect(Engine::TypeBuilder<EnemyDeathNotifier>& t) {
  t.Base<Engine::Behaviour>()
      .Field("targetType", &EnemyDeathNotifier::targetType)
      .Field("spawnEvent", &EnemyDeathNotifier::spawnEvent)
      .Field("deathEvent", &EnemyDeathNotifier::deathEvent)
      .Field("levelResourceSourcesRemaining", &EnemyDeathNotifier::levelResourceSourcesRemaining)
      .Field("allLiveCreatures", &EnemyDeathNotifier::allLiveCreatures)
      .Field("searchTargetTransform", &EnemyDeathNotifier::searchTargetTransform)
      .Method("NotifyDeath", &EnemyDeathNotifier::NotifyDeath);
}

}  // namespace Gameplay::Enemies

ENGINE_REGISTER_TYPE(Gameplay::Enemies::EnemyDeathNotifier, "EnemyDeathNotifier")
