/*
 * Declares a component that holds one event reference and overrides Start to raise it; the event
 * type is only forward declared, since just the handle names it here.
 */
#pragma once
// Raises its event when it starts.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Common::GameEvents {

class GameEvent;

class InstantGameEventCaller final : public Engine::Behaviour {
public:
  Engine::Ref<GameEvent> myEvent;

  static void Reflect(Engine::TypeBuilder<InstantGameEventCaller>& t);

protected:
  void Start() override;
};

}  // namespace Common::GameEvents
