/*
 * Turns the fall announcement into one SpawnItem call per spawner in the list. Awake subscribes
 * through the event references, so they must be filled in before it runs.
 */
#include "game/Gameplay/Enemies/TRex/TRexItemSpawnNotifier.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/TRex/TRexDeathFallEvent.h"
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"
#include "game/Gameplay/Shop/ItemSpawner.h"

namespace Gameplay::Enemies::TRex {

void TRexItemSpawnNotifier::Awake() {
  TRexEventReferences* references = eventReferences.Get();
  if (auto* fall = references ? references->fallEvent.Get() : nullptr)
    _fall = fall->OnTRexFall.Subscribe([this] { NotifyItemSpawner(); });
}

void TRexItemSpawnNotifier::OnDestroy() {
  _fall.Reset();
}

// Keeps no record of earlier calls: each announcement, or a direct call through reflection, goes
// through the whole list again. Empty entries are skipped without stopping the rest.
void TRexItemSpawnNotifier::NotifyItemSpawner() {
  for (auto& spawner : itemSpawners)
    if (spawner) spawner->SpawnItem();
}

void TRexItemSpawnNotifier::Reflect(Engine::TypeBuilder<TRexItemSpawnNotifier>& t) {
  t.Base<AItemSpawnNotifier>()
      .Field("itemSpawners", &TRexItemSpawnNotifier::itemSpawners)
      .Field("eventReferences", &TRexItemSpawnNotifier::eventReferences)
      .Method("NotifyItemSpawner", &TRexItemSpawnNotifier::NotifyItemSpawner);
}

}  // namespace Gameplay::Enemies::TRex

ENGINE_REGISTER_TYPE(Gameplay::Enemies::TRex::TRexItemSpawnNotifier, "TRexItemSpawnNotifier")
