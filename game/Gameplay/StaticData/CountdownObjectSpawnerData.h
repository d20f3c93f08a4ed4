#pragma once
// One kind of world spawn limited by a cooldown timer and a level-entry counter (villagers,
// corpse lootboxes, the travelling merchant).
#include <vector>

#include "engine/Content/CallbackList.h"
#include "engine/Content/DataAsset.h"
#include "engine/Core/GameObject.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Common::DataStructures::NumberVariables {
class FloatVariable;
class IntVariable;
}  // namespace Common::DataStructures::NumberVariables

namespace Gameplay::StaticData {

class CountdownObjectSpawnerData final : public Engine::DataAsset {
public:
  std::vector<Engine::Ref<Engine::GameObject>> objectVariants;                          // one is chosen per spawn
  Engine::Ref<Common::DataStructures::NumberVariables::FloatVariable> cooldown;         // seconds
  Engine::Ref<Common::DataStructures::NumberVariables::IntVariable> levelEnterRepeats;  // entries counted
  Engine::CallbackList cooldownEnded;
  Engine::CallbackList countdownEnded;

  // The configured numbers; 0 (with an error logged) when a variable is missing.
  [[nodiscard]] float CooldownSeconds() const;
  [[nodiscard]] int LevelEnterRepeats() const;

  static void Reflect(Engine::TypeBuilder<CountdownObjectSpawnerData>& t);
};

}  // namespace Gameplay::StaticData
