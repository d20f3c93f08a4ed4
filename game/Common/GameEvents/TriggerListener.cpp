#include "game/Common/GameEvents/TriggerListener.h"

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

void TriggerListener::ReactToOverlaps(std::span<const Engine::GameObject* const> hits) {
  for (const Engine::GameObject* hit : hits) {
    if (hit && OtherHasTag(*hit)) {
      OnEventRaised();
      return;
    }
  }
}

bool TriggerListener::OtherHasTag(const Engine::GameObject& other) const {
  return std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) { return other.CompareTag(tag); });
}

void TriggerListener::Reflect(Engine::TypeBuilder<TriggerListener>& t) {
  t.Base<ListenerAdvanced>()
      .Field("tags", &TriggerListener::tags)
      .Field("triggerType", &TriggerListener::triggerType)
      .Method("Invoke", &TriggerListener::Invoke);
}

}  // namespace Common::GameEvents

ENGINE_REGISTER_TYPE(Common::GameEvents::TriggerListener, "TriggerListener")
