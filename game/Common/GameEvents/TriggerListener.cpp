/*
 * Turns collider contacts into the listener's response. The physics callbacks pass the other
 * collider's object to TriggerEnter or TriggerExit, which filter by enabled state, contact kind
 * and tag before calling OnEventRaised. Enabling can add a sphere query whose results go through
 * ReactToOverlaps, which filters by tag alone.
 */
#include "game/Common/GameEvents/TriggerListener.h"

#include <array>

#include "engine/Core/GameObject.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/SphereCollider.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Reflection/Reflection.h"

namespace Common::GameEvents {

void TriggerListener::TriggerEnter(const Engine::GameObject& other) {
  if (enabled() && HasFlag(triggerType, TriggerType::Enter) && OtherHasTag(other)) OnEventRaised();
}

void TriggerListener::TriggerExit(const Engine::GameObject& other) {
  if (enabled() && HasFlag(triggerType, TriggerType::Exit) && OtherHasTag(other)) OnEventRaised();
}

// triggerType is not consulted on this path: with overlapOnEnable set, a listener for Exit alone
// still raises for a tagged object already inside.
void TriggerListener::ReactToOverlaps(std::span<const Engine::GameObject* const> hits) {
  for (const Engine::GameObject* hit : hits) {
    if (hit && OtherHasTag(*hit)) {
      OnEventRaised();
      return;
    }
  }
}

// One matching tag is enough; with an empty list nothing matches, so no contact raises the
// listener.
bool TriggerListener::OtherHasTag(const Engine::GameObject& other) const {
  return std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) { return other.CompareTag(tag); });
}

void TriggerListener::OnEnable() {
  if (overlapOnEnable) Overlap();
}

void TriggerListener::Overlap() {
  // A null collider or another shape makes the cast null, and the query ends without raising.
  auto* sphere = dynamic_cast<Engine::SphereCollider*>(collider.Get());
  if (!sphere) return;
  // One buffer for every trigger listener: overlaps run on the main thread, one at a time.
  static std::array<Engine::Collider*, 128> buffer;
  const glm::vec3 center = sphere->transform()->position() + sphere->center();
  const int count = Engine::Physics::OverlapSphereNonAlloc(center, sphere->radius(), buffer);
  // The objects are copied out first, so a response that starts another overlap may overwrite the
  // shared buffer.
  std::vector<const Engine::GameObject*> hits;
  hits.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) hits.push_back(buffer[static_cast<std::size_t>(i)]->gameObject());
  ReactToOverlaps(hits);
}

void TriggerListener::OnTriggerEnter(Engine::Collider& other) {
  TriggerEnter(*other.gameObject());
}
void TriggerListener::OnTriggerExit(Engine::Collider& other) {
  TriggerExit(*other.gameObject());
}

void TriggerListener::Reflect(Engine::TypeBuilder<TriggerListener>& t) {
  t.Base<ListenerAdvanced>()
      .Field("tags", &TriggerListener::tags)
      .Field("collider", &TriggerListener::collider)
      .Field("overlapOnEnable", &TriggerListener::overlapOnEnable)
      .Field("triggerType", &TriggerListener::triggerType)
      .Method("Invoke", &TriggerListener::Invoke);
}

}  // namespace Common::GameEvents

ENGINE_REGISTER_TYPE(Common::GameEvents::TriggerListener, "TriggerListener")
