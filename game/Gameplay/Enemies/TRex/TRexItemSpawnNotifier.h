#pragma once
// The T-Rex's loot: at the fall every item spawner throws its pickups, in order.
#include <vector>
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

#include "game/Gameplay/Enemies/ItemSpawnNotifier.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Shop {
class ItemSpawner;
}

namespace Gameplay::Enemies::TRex {

class TRexEventReferences;

class TRexItemSpawnNotifier final : public AItemSpawnNotifier {
public:
  std::vector<Engine::Ref<Shop::ItemSpawner>> itemSpawners;
  Engine::Ref<TRexEventReferences> eventReferences;

  void NotifyItemSpawner() override;

  static void Reflect(Engine::TypeBuilder<TRexItemSpawnNotifier>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  Engine::Subscription _fall;
};

}  // namespace Gameplay::Enemies::TRex
