#pragma once
// A tree or rock: breaks when its health reaches zero. Breaking is a fixed sequence over the
// companions on the same object: they become triggers (MakeCollidersTriggers), the source falls
// and puffs, then DestroyResource lets each companion do its own delayed step (pickups, colliders,
// renderers, the object itself, leaving the gathering list). A source breaks once; it is never
// repaired.
#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Gameplay::Health {
class Health;
}

namespace Gameplay::Gathering {

class AResourceAnimator;
class AResourceParticles;

class ResourceSource final : public Engine::Behaviour {
public:
  Common::ConstantsAndEnums::PickupType resourceType = Common::ConstantsAndEnums::PickupType::Wood;
  Engine::Ref<Health::Health> health;
  Engine::CallbackList destroyed;                           // designer-wired, after DestroyResource
  Engine::Ref<AResourceAnimator> resourceAnimator;          // optional
  Engine::Ref<AResourceParticles> resourceParticleSpawner;  // required: without it the source cannot break

  // Code subscribers (the companions); keep the returned Subscription.
  Engine::Event<> MakeCollidersTriggers;
  Engine::Event<> DestroyResource;

  void BreakResourceSource();
  void PredestroyResourceEffects();
  void DestroyEvent();
  void MakeCollidersTriggersEvent();
  void ResourceDestroyAnimation();
  void ResourcePuffAnimationDelayed();

  [[nodiscard]] bool IsBroken() const noexcept { return _broken; }

  static void Reflect(Engine::TypeBuilder<ResourceSource>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  Engine::Subscription _zeroHealth;
  bool _broken = false;
};

}  // namespace Gameplay::Gathering
