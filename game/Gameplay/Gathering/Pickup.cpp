#include "game/Gameplay/Gathering/Pickup.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Reflection/Instantiate.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Render/MeshRenderer.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/DataStructures/RuntimeSets/RuntimeListTargetIDs.h"
#include "game/Common/GameEvents/GameEvent.h"
#include "game/Gameplay/Searching/MyPhysics.h"
#include "game/Infrastructure/Services/ObjectPool/IObjectPool.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::Gathering {

using Common::ConstantsAndEnums::TargetType;
using Common::DataStructures::RuntimeSets::RuntimeListTargetIDs;
using Common::DataStructures::RuntimeSets::TargetID;
using Infrastructure::Services::ObjectPool::IObjectPool;

namespace {

// Closest-picker searches run one at a time on the main thread, so they share one buffer.
std::array<Engine::Collider*, Pickup::PickerSearchBufferSize> g_pickerSearchBuffer{};

}  // namespace

void Pickup::SetPullingDelay(float delay) noexcept {
  _pullingStartDelay = delay;
  if (delay > NoDelay) _canBePulled = false;
}

void Pickup::SetVisual(const Engine::GameObject* visual) {
  pickupVisual = const_cast<Engine::GameObject*>(visual);
}

void Pickup::SetLayer(int pickupLayer) {
  if (pickupLayer <= 0) return;
  Engine::Collider* core = coreOfPickup.Get();
  if (!core) return;
  const int layer = static_cast<int>(std::log2(static_cast<double>(pickupLayer)) + 0.0001);
  core->gameObject()->SetLayer(layer);
}

void Pickup::SetTarget(RuntimeListTargetIDs* targetSearchSet, Engine::Transform* targetTransform) {
  _targetSearchList = targetSearchSet;
  _targetTransform = targetTransform;
}

void Pickup::OnEnable() {
  // One identity per instance: its kind, number and transform never change, and it leaves the
  // level's list on every disable, so reusing it reads the same as a fresh one and costs nothing.
  if (!_targetID) _targetID = TargetID(TargetType::PickUpVisual, GetInstanceID(), transform());
  if (!_targetSearchList) _targetTransform = FindClosestPicker();
  CreateVisual();
  _pullAllowedAt = Engine::Time::time() + _pullingStartDelay;
  _pullDelayRunning = true;
}

void Pickup::OnDisable() {
  if (RuntimeListTargetIDs* list = levelResourceVisualPickups.Get(); list && _targetID) list->Remove(_targetID);
}

void Pickup::OnDestroy() {
  if (Engine::TrailRenderer* trail = trailRenderer.Get()) Engine::Destroy(trail);
}

void Pickup::FixedUpdate() {
  if (_pullDelayRunning && Engine::Time::time() >= _pullAllowedAt) {
    _pullDelayRunning = false;
    _canBePulled = true;
  }

  Engine::Transform* target = _targetTransform.Get();
  if (!target) {
    if (const RuntimeListTargetIDs* list = _targetSearchList.Get())
      target = Searching::MyPhysics::FindClosestTargetInRadius(transform()->position(), pullRadius.Value(), *list);
    else
      target = FindClosestPicker();
    _targetTransform = target;
  }
  if (!target || !_canBePulled) return;
  Engine::Rigidbody* body = Body();
  if (!body) return;
  const glm::vec3 toTarget = target->position() - transform()->position();
  const float distance = glm::length(toTarget);
  // Standing on the target there is no direction to fly in; the picker takes it this frame.
  if (distance <= 1e-6f) return;
  body->SetVelocity(toTarget / distance * pullSpeed.Value());
}

Engine::Transform* Pickup::FindClosestPicker() const {
  Engine::Collider* found = Searching::MyPhysics::FindClosestTarget(
      transform()->position(), pullRadius.Value(), Common::ConstantsAndEnums::Layers::Searching.mask,
      Searching::SearchTargetType::SearchTargetPickupPicker, g_pickerSearchBuffer);
  return found ? found->transform() : nullptr;
}

Engine::Rigidbody* Pickup::Body() const {
  const Engine::Collider* core = coreOfPickup.Get();
  if (!core) return nullptr;
  // A body on the collider's own object is the first one the walk up the hierarchy meets while it
  // is active and enabled (components are only ever appended), so it is asked for directly; each
  // physics step of a pickup in flight asks, and the walk reads several objects.
  if (Engine::Rigidbody* known = _body.Get();
      known && known->gameObject() == core->gameObject() && known->isActiveAndEnabled())
    return known;
  Engine::Rigidbody* body = core->attachedRigidbody();
  _body = body;
  return body;
}

IObjectPool* Pickup::Pool() {
  if (_objectPool) return _objectPool;
  _objectPool = Infrastructure::Services::ServiceContext::TryGet<IObjectPool>();
  return _objectPool;
}

void Pickup::CreateVisual() {
  const Engine::GameObject* visual = pickupVisual.Get();
  if (!visual) return;
  Engine::Transform* self = transform();
  IObjectPool* pool = Pool();
  Engine::GameObject* pooled = pool ? pool->GetPooledObject(visual->GetInstanceID()) : nullptr;
  ReleaseVisual();
  if (pooled) {
    pooled->transform()->SetPositionAndRotation(self->position(), self->rotation());
    pooled->transform()->SetParent(self, true);
    pooled->SetActive(true);
    _visualInstance = pooled;
    return;
  }
  _visualInstance = Engine::Instantiate(*visual, self->position(), self->rotation(), self);
}

void Pickup::ReleaseVisual() {
  Engine::GameObject* previous = _visualInstance.Get();
  _visualInstance = nullptr;
  // A pooled visual left under a pickup that was switched off without being hidden reads as free
  // and may have been taken by another pickup since: only a visual still under us is ours.
  if (!previous || previous->transform()->parent() != transform()) return;
  previous->transform()->SetParent(nullptr, true);
  previous->SetActive(false);
}

void Pickup::EnableScripts() {
  SetEnabled(true);
  if (Engine::Collider* core = coreOfPickup.Get()) core->SetEnabled(true);
  if (RuntimeListTargetIDs* list = levelResourceVisualPickups.Get(); list && _targetID) list->Add(_targetID);
  if (Engine::Rigidbody* body = Body()) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
  }
}

void Pickup::DisableScripts() {
  SetEnabled(false);
  if (RuntimeListTargetIDs* list = levelResourceVisualPickups.Get(); list && _targetID) list->Remove(_targetID);
  if (Engine::Rigidbody* body = Body()) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  if (Engine::Collider* core = coreOfPickup.Get()) core->SetEnabled(false);
}

void Pickup::HidePickup() {
  DisableScripts();
  ReleaseVisual();
  Engine::GameObject* root = rootOfPickup.Get();
  if (!root) root = transform()->root()->gameObject();
  if (!gameObject()->activeInHierarchy()) {
    // Nothing left to wait for: an inactive pickup cannot run the delay.
    root->SetActive(false);
    return;
  }
  StartCoroutine(DisableRootAfter(pickupPickedDisablingDelayInSeconds.Value()));
}

Engine::Routine Pickup::DisableRootAfter(float seconds) {
  co_await Engine::WaitForSeconds(seconds);
  Engine::GameObject* root = rootOfPickup.Get();
  if (!root) root = transform()->root()->gameObject();
  root->SetActive(false);
}

void Pickup::PickupEventInvoke() {
  pickupGlobalEvent.Invoke();
}

void Pickup::Reflect(Engine::TypeBuilder<Pickup>& t) {
  t.Base<Engine::Behaviour>()
      .Field("pickupVisual", &Pickup::pickupVisual)
      .Field("pickupType", &Pickup::pickupType)
      .Field("pullRadius", &Pickup::pullRadius)
      .NonNegative()
      .Field("pullSpeed", &Pickup::pullSpeed)
      .NonNegative()
      .Field("pickupResourceEvent", &Pickup::pickupResourceEvent)
      .Field("pickupGlobalEvent", &Pickup::pickupGlobalEvent)
      .Field("levelResourceVisualPickups", &Pickup::levelResourceVisualPickups)
      .Field("trailRenderer", &Pickup::trailRenderer)
      .Field("rootOfPickup", &Pickup::rootOfPickup)
      .Field("coreOfPickup", &Pickup::coreOfPickup)
      .Field("pickupPickedDisablingDelayInSeconds", &Pickup::pickupPickedDisablingDelayInSeconds)
      .NonNegative()
      .Method("HidePickup", &Pickup::HidePickup)
      .Method("EnableScripts", &Pickup::EnableScripts)
      .Method("DisableScripts", &Pickup::DisableScripts);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::Pickup, "Pickup")
