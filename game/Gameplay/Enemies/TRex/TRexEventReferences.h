#pragma once
// The root's way to the skin's four announcement components. The skin is created under the root
// when the T-Rex is built, so the references are looked up then (Initialize), before any listener
// subscribes to them at its creation.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

class TRexStepEvents;
class TRexRoarEvents;
class TRexAttackBiteEvent;
class TRexDeathFallEvent;

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Enemies::TRex {

class TRexEventReferences final : public Engine::Behaviour {
public:
  Engine::Ref<TRexStepEvents> stepEvents;
  Engine::Ref<TRexDeathFallEvent> fallEvent;
  Engine::Ref<TRexRoarEvents> roarEvents;
  Engine::Ref<TRexAttackBiteEvent> attackEvent;
  bool autoInit = false;  // look the references up at creation as well

  // Finds each announcement component among the children (inactive ones included).
  void Initialize();

  static void Reflect(Engine::TypeBuilder<TRexEventReferences>& t);

protected:
  void Awake() override;
};

}  // namespace Gameplay::Enemies::TRex
