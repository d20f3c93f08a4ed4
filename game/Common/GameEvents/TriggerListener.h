#pragma once
// A tutorial-aware listener raised by trigger contacts instead of event channels: it never
// registers with `myEvent` or `events`. A contact counts when the other object carries one of
// `tags` and `triggerType` includes the contact's kind; a disabled listener ignores contacts.
//
// The contact entry points take the other collider's object, so the physics layer forwards its
// trigger callbacks here (OnTriggerEnter(other) -> TriggerEnter(*other.gameObject())).
#include <span>
#include <string>
#include <vector>

#include "game/Common/GameEvents/ListenerAdvanced.h"
#include "game/Common/GameEvents/TriggerType.h"

namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine

namespace Common::GameEvents {

class TriggerListener final : public ListenerAdvanced {
public:
  std::vector<std::string> tags;
  TriggerType triggerType = TriggerType::None;
  Engine::Ref<Engine::Collider> collider;  // a sphere on the object, for the overlap on enable
  bool overlapOnEnable = false;

  void TriggerEnter(const Engine::GameObject& other);
  void TriggerExit(const Engine::GameObject& other);
  // Overlap results, in order: the first object carrying one of `tags` raises once, then stop.
  void ReactToOverlaps(std::span<const Engine::GameObject* const> hits);

  // With a sphere `collider`: the colliders overlapping it now, through ReactToOverlaps.
  void Overlap();

  // For callback lists.
  using Engine::Behaviour::Invoke;
  void Invoke() { OnEventRaised(); }
  [[nodiscard]] bool OtherHasTag(const Engine::GameObject& other) const;

  static void Reflect(Engine::TypeBuilder<TriggerListener>& t);

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

protected:
  // Replaces the registration of the base: contacts, not channels, raise this listener.
  void OnEnable() override;
};

}  // namespace Common::GameEvents
