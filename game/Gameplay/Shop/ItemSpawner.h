#pragma once
// Throws the pickups of one source, reward or purchase through a pickup spawner, from its own
// position. Its amount range comes from the location formulas when they have one for its tags.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/IntReference.h"
#include "game/Gameplay/Gathering/ResourceAmount.h"
#include "game/Gameplay/Shop/VisualSelectionType.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Common::BalanceScripts {
class BalanceFormula;
class GlobalLocationFormulas;
}  // namespace Common::BalanceScripts
namespace Common::CustomTags {
class TagContainer;
}
namespace Gameplay::Gathering {
class PickupSpawner;
}

namespace Gameplay::Shop {

class ItemSpawner final : public Engine::Behaviour {
public:
  Engine::Ref<Common::CustomTags::TagContainer> tags;  // this object's or a parent's when empty
  Engine::Ref<Engine::GameObject> pickup;              // the pickup template
  Gathering::ResourceAmount resourceAmount;            // may be left empty (minimum 0)
  Engine::Ref<Common::BalanceScripts::BalanceFormula> minResourceAmount;
  Engine::Ref<Common::BalanceScripts::BalanceFormula> maxResourceAmount;
  Engine::Ref<Gathering::PickupSpawner> spawner;
  Common::DataStructures::NumberVariables::IntReference pickupSpawnCount;
  std::vector<Engine::Ref<Engine::GameObject>> visualVariants;
  VisualSelectionType selectionType = VisualSelectionType::First;

  // A series over GetMinResourceAmount()..GetMaxResourceAmount().
  void SpawnItem();
  // A series of exactly `resourceAmount` in total.
  void SpawnItem(int resourceAmount);
  // Random: a uniform index into visualVariants; First: 0.
  [[nodiscard]] int GetItemIdx();
  // The floor of the range's minimum when it is above 0, else of minResourceAmount's value.
  [[nodiscard]] int GetMinResourceAmount() const;
  [[nodiscard]] int GetMaxResourceAmount() const;

  // Takes the current level's range for this spawner's tags as resourceAmount, when the formulas
  // have overrides for the level and a range for the tags. Start does this with the global asset.
  void ApplyLocationOverrides(const Common::BalanceScripts::GlobalLocationFormulas* formulas);

  static void Reflect(Engine::TypeBuilder<ItemSpawner>& t);

protected:
  void Start() override;

private:
  void Spawn(int index, int amount);
};

}  // namespace Gameplay::Shop
