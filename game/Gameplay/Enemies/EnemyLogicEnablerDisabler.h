#pragma once
// Switches a creature's whole logic (health, fighting, patrol, weapon, eyes and agent) off and on;
// once off for good (death), nothing switches it on again.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class NavMeshAgent;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Health {
class Health;
}
namespace Gameplay::Enemies::NPC {
class Aggro;
class Patrolling;
}  // namespace Gameplay::Enemies::NPC
namespace Gameplay::Vision {
class AVisualToAnimation;
}
namespace Gameplay::WeaponSystems {
class EquipmentEnemy;
}

class EnemyLogicEnablerDisabler final : public Engine::Behaviour {
public:
  Engine::Ref<Gameplay::Health::Health> health;
  Engine::Ref<Gameplay::Enemies::NPC::Aggro> aggro;
  Engine::Ref<Gameplay::Enemies::NPC::Patrolling> patrolling;
  Engine::Ref<Gameplay::WeaponSystems::EquipmentEnemy> equipmentEnemy;
  Engine::Ref<Gameplay::Vision::AVisualToAnimation> visualInputToAnimation;
  Engine::Ref<Engine::NavMeshAgent> navMeshAgent;

  void DisableEnemyLogic();
  void EnableEnemyLogic();
  void DisableEnemyLogicTemporarily();
  void DisableEnemyLogicForever();
  [[nodiscard]] bool DisabledForever() const noexcept { return _disabledForever; }

  static void Reflect(Engine::TypeBuilder<EnemyLogicEnablerDisabler>& t);

private:
  void SetLogicEnabled(bool value);
  bool _disabledForever = false;
};
