#pragma once
// The fallen T-Rex's body colliders: off while it lives (from its start), on when the body hits
// the ground, so the corpse stays solid after the living body's colliders went off.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Gameplay::Enemies::TRex {
class TRexEventReferences;
}

namespace Gameplay::Enemies {

class CorpseColliders final : public Engine::Behaviour {
public:
  std::vector<Engine::Ref<Engine::Collider>> colliders;
  Engine::Ref<TRex::TRexEventReferences> eventReferences;

  void EnableCorpseColliders();
  void DisableCorpseColliders();
  void EnableCollider(Engine::Collider* collider);
  void DisableCollider(Engine::Collider* collider);

  static void Reflect(Engine::TypeBuilder<CorpseColliders>& t);

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  Engine::Subscription _fall;
};

}  // namespace Gameplay::Enemies
