#pragma once
// The falling trunk hurts enemies it lands on. Disabled until its source breaks; while enabled,
// each collider entering its trigger whose object carries an Enemy and a Health loses
// treeFallEnemyDamagePercentage percent of its maximum hit points, once per enemy and tree.
// DisableDamage closes the window (wired to the end of the fall in content).
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Gathering {

class ResourceSource;

class TreeFallDamage final : public Engine::Behaviour {
public:
  Engine::Ref<ResourceSource> resourceSource;
  Common::DataStructures::NumberVariables::FloatReference treeFallEnemyDamagePercentage;  // 0..100

  void EnableDamage();
  void DisableDamage();

  void OnTriggerEnter(Engine::Collider& other) override;

  static void Reflect(Engine::TypeBuilder<TreeFallDamage>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  std::vector<int> _damagedEnemyIds;
  Engine::Subscription _subscription;
};

}  // namespace Gameplay::Gathering
