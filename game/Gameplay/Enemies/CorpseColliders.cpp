/*
 * Keeps a set of colliders off while a T-Rex lives and switches them on when its fall event fires.
 * Awake subscribes to the event, Start turns the colliders off, and the event's callback turns
 * them on again. Both switches are also exposed through reflection for callers elsewhere.
 */
#include "game/Gameplay/Enemies/CorpseColliders.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/TRex/TRexDeathFallEvent.h"
#include "game/Gameplay/Enemies/TRex/TRexEventReferences.h"

namespace Gameplay::Enemies {

void CorpseColliders::Awake() {
  auto* references = eventReferences.Get();
  // If the references object or its fall event is unset, nothing is subscribed, and the colliders
  // stay off until something calls EnableCorpseColliders directly.
  if (auto* fall = references ? references->fallEvent.Get() : nullptr)
    _fall = fall->OnTRexFall.Subscribe([this] { EnableCorpseColliders(); });
}

void CorpseColliders::Start() {
  DisableCorpseColliders();
}

void CorpseColliders::OnDestroy() {
  // The callback captures this, so the subscription must not outlive the object.
  _fall.Reset();
}

void CorpseColliders::EnableCorpseColliders() {
  for (auto& collider : colliders) EnableCollider(collider.Get());
}

void CorpseColliders::DisableCorpseColliders() {
  for (auto& collider : colliders) DisableCollider(collider.Get());
}

void CorpseColliders::EnableCollider(Engine::Collider* collider) {
  // The null test lets the list hold empty or destroyed entries.
  if (collider) collider->SetEnabled(true);
}

void CorpseColliders::DisableCollider(Engine::Collider* collider) {
  if (collider) collider->SetEnabled(false);
}

void CorpseColliders::Reflect(Engine::TypeBuilder<CorpseColliders>& t) {
  t.Base<Engine::Behaviour>()
      .Field("colliders", &CorpseColliders::colliders)
      .Field("eventReferences", &CorpseColliders::eventReferences)
      .Method("EnableCorpseColliders", &CorpseColliders::EnableCorpseColliders)
      .Method("DisableCorpseColliders", &CorpseColliders::DisableCorpseColliders);
}

}  // namespace Gameplay::Enemies

ENGINE_REGISTER_TYPE(Gameplay::Enemies::CorpseColliders, "CorpseColliders")
