#pragma once
// The white flash of a hit: every damage of the health (and every pickup the player takes) sets
// "_FlashAmount" to 1 on the object's own material copies and fades it to 0 over a quarter second.
// A new flash completes the running one first, so two quick hits flash twice from full.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Tween/Tween.h"

namespace Engine {
class Material;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Health {
class Health;
}

namespace Gameplay::Fx {

class DamagedFx final : public Engine::Behaviour {
public:
  static constexpr const char* FlashAmount = "_FlashAmount";
  static constexpr float FlashDurationInSeconds = 0.25f;

  Engine::Ref<Health::Health> health;

  void DamageGlow(Engine::Transform* damageAuthor);

  // The material copies that flash (taken at start).
  [[nodiscard]] const std::vector<Engine::Ref<Engine::Material>>& Materials() const noexcept { return _materials; }

  static void Reflect(Engine::TypeBuilder<DamagedFx>& t);

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  std::vector<Engine::Ref<Engine::Material>> _materials;
  std::vector<Engine::Tween> _tweens;  // one per material, parallel to _materials
  Engine::Subscription _damageSubscription;
};

}  // namespace Gameplay::Fx
