/*
 * Uses the component's enabled flag as the damage window. Awake subscribes to the source's break
 * and then disables the component; the event enables it, and OnTriggerEnter hurts enemies until
 * DisableDamage is called. The list of hit ids lasts as long as the component, so reopening the
 * window does not hurt the same enemy again.
 */
#include "game/Gameplay/Gathering/TreeFallDamage.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"
#include "engine/Reflection/Reflection.h"
#include "game/Gameplay/Enemies/Enemy.h"
#include "game/Gameplay/Gathering/ResourceSource.h"
#include "game/Gameplay/Health/Health.h"

namespace Gameplay::Gathering {

void TreeFallDamage::Awake() {
  // Subscribed while still disabled: the break is what enables it.
  if (resourceSource) {
    _subscription = resourceSource->DestroyResource.Subscribe([this] { EnableDamage(); });
  } else {
    Engine::Log::Error("TreeFallDamage on '" + gameObject()->name() + "' has no resourceSource");
  }
  SetEnabled(false);
}

void TreeFallDamage::OnDestroy() {
  _subscription.Reset();
}

void TreeFallDamage::EnableDamage() {
  SetEnabled(true);
}

void TreeFallDamage::DisableDamage() {
  SetEnabled(false);
}

void TreeFallDamage::OnTriggerEnter(Engine::Collider& other) {
  // Contacts reach disabled behaviours too; the window is this component's enabled state.
  if (!enabled()) return;
  Engine::GameObject* object = other.gameObject();
  // Both components are looked up on the collider's own object, so a collider on a child without
  // them is ignored.
  if (!object->GetComponent<Enemies::Enemy>()) return;
  auto* health = object->GetComponent<Health::Health>();
  if (!health) return;
  const int id = object->GetInstanceID();
  if (std::find(_damagedEnemyIds.begin(), _damagedEnemyIds.end(), id) != _damagedEnemyIds.end()) return;
  // Recorded before the damage is dealt, so a further contact with the same object is already
  // filtered out.
  _damagedEnemyIds.push_back(id);
  // The percentage becomes a negative fraction: 25 is passed as -0.25.
  health->AddHealthByPercentage(-treeFallEnemyDamagePercentage.Value() / 100.0f, transform()->root());
}

void TreeFallDamage::Reflect(Engine::TypeBuilder<TreeFallDamage>& t) {
  t.Base<Engine::Behaviour>()
      .Field("resourceSource", &TreeFallDamage::resourceSource)
      .Field("treeFallEnemyDamagePercentage", &TreeFallDamage::treeFallEnemyDamagePercentage)
      .Method("EnableDamage", &TreeFallDamage::EnableDamage)
      .Method("DisableDamage", &TreeFallDamage::DisableDamage);
}

}  // namespace Gameplay::Gathering

ENGINE_REGISTER_TYPE(Gameplay::Gathering::TreeFallDamage, "TreeFallDamage")
