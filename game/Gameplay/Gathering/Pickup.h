#pragma once
// A resource, heart or weapon lying in the world. It sits on the collider object of a pickup
// template (whose root carries the "Pickup" tag and the rigid body), shows a visual taken from the
// object pool, waits out a pulling delay after it is dropped and then flies to the closest picker
// (or to the closest entry of its target list) until a picker consumes it. Hidden, it gives its
// visual back to the pool and, after a short delay, switches its root off so the pool can hand it
// out again.
#include <array>

#include <glm/glm.hpp>

#include "engine/Content/CallbackList.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "game/Common/ConstantsAndEnums/PickupType.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/RuntimeSets/TargetID.h"

namespace Engine {
class Collider;
class GameObject;
class Rigidbody;
class TrailRenderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Common::GameEvents {
class GameEvent;
}
namespace Common::DataStructures::RuntimeSets {
class RuntimeListTargetIDs;
}
namespace Infrastructure::Services::ObjectPool {
class IObjectPool;
}

namespace Gameplay::Gathering {

class Pickup final : public Engine::Behaviour {
public:
  // Size of the buffer of one closest-picker search.
  static constexpr int PickerSearchBufferSize = 128;
  // A pulling delay at or below this counts as none.
  static constexpr float NoDelay = 0.0001f;

  // ---- content
  Engine::Ref<Engine::GameObject> pickupVisual;  // template of the visual shown inside
  Common::ConstantsAndEnums::PickupType pickupType = Common::ConstantsAndEnums::PickupType::Wood;
  Common::DataStructures::NumberVariables::FloatReference pullRadius;
  Common::DataStructures::NumberVariables::FloatReference pullSpeed;  // units per second
  Engine::Ref<Common::GameEvents::GameEvent> pickupResourceEvent;     // raised once the amount is added
  Engine::CallbackList pickupGlobalEvent;  // run whenever a player, building or obelisk picks it
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> levelResourceVisualPickups;
  Engine::Ref<Engine::TrailRenderer> trailRenderer;
  Engine::Ref<Engine::GameObject> rootOfPickup;  // switched off after pick-up
  Engine::Ref<Engine::Collider> coreOfPickup;    // moved by its body; its object's layer picks the pickers
  Common::DataStructures::NumberVariables::FloatReference pickupPickedDisablingDelayInSeconds;

  // ---- amount: resource count, or heal percentage for Health pickups
  [[nodiscard]] int GetAmount() const noexcept { return _amount; }
  void SetAmount(int amount) noexcept { _amount = amount; }

  // Seconds after the next enable during which no picker attracts it; a delay above NoDelay
  // also stops any pull at once.
  void SetPullingDelay(float delay) noexcept;
  [[nodiscard]] float GetPullingDelay() const noexcept { return _pullingStartDelay; }
  [[nodiscard]] bool CanBePulled() const noexcept { return _canBePulled; }

  void SetVisual(const Engine::GameObject* visual);
  [[nodiscard]] Engine::GameObject* GetVisual() const noexcept { return pickupVisual.Get(); }
  [[nodiscard]] Engine::GameObject* GetVisualInstance() const noexcept { return _visualInstance.Get(); }
  [[nodiscard]] Engine::GameObject* GetRootObject() const noexcept { return rootOfPickup.Get(); }
  [[nodiscard]] Common::GameEvents::GameEvent* GetPickupEvent() const noexcept { return pickupResourceEvent.Get(); }

  // Puts the core collider's object on the one layer of `pickupLayer` (a single-bit mask).
  void SetLayer(int pickupLayer);
  // With a list, only its entries attract the pickup; `targetTransform` is a one-shot target that
  // the enable step replaces by the closest picker when there is no list.
  void SetTarget(Common::DataStructures::RuntimeSets::RuntimeListTargetIDs* targetSearchSet,
                 Engine::Transform* targetTransform);
  [[nodiscard]] Engine::Transform* GetTarget() const noexcept { return _targetTransform.Get(); }
  [[nodiscard]] const Common::DataStructures::RuntimeSets::TargetID& GetTargetID() const noexcept { return _targetID; }

  // Consumed: scripts off, visual back to the pool, root off after the disabling delay.
  void HidePickup();
  void PickupEventInvoke();
  void EnableScripts();
  void DisableScripts();

  // The pool visuals come from; taken from the service container on first need when not set.
  void SetObjectPool(Infrastructure::Services::ObjectPool::IObjectPool* objectPool) noexcept {
    _objectPool = objectPool;
  }

  static void Reflect(Engine::TypeBuilder<Pickup>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

private:
  [[nodiscard]] Engine::Transform* FindClosestPicker() const;
  [[nodiscard]] Engine::Rigidbody* Body() const;
  [[nodiscard]] Infrastructure::Services::ObjectPool::IObjectPool* Pool();
  void CreateVisual();
  // A visual of ours that is still our child goes back to the pool (detached, switched off).
  void ReleaseVisual();
  [[nodiscard]] Engine::Routine DisableRootAfter(float seconds);

  int _amount = 0;
  float _pullingStartDelay = 0.0f;
  bool _canBePulled = false;
  // The pulling delay is a deadline checked each physics step rather than a routine, so a drop
  // starts no routine.
  bool _pullDelayRunning = false;
  float _pullAllowedAt = 0.0f;
  Engine::Ref<Engine::Transform> _targetTransform;
  Engine::Ref<Common::DataStructures::RuntimeSets::RuntimeListTargetIDs> _targetSearchList;
  Engine::Ref<Engine::GameObject> _visualInstance;
  // The body last found for the core collider (see Body()).
  mutable Engine::Ref<Engine::Rigidbody> _body;
  Infrastructure::Services::ObjectPool::IObjectPool* _objectPool = nullptr;
  Common::DataStructures::RuntimeSets::TargetID _targetID;
};

}  // namespace Gameplay::Gathering
