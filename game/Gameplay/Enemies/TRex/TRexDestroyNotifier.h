#pragma once
// Removes the fallen T-Rex: hideDelay seconds after the fall its renderers (not its particles) are
// hidden, destroyDelay seconds later its root goes.
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
class GameObject;
class Renderer;
class Routine;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::TRex {

class TRexEventReferences;

class TRexDestroyNotifier final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::GameObject> rootToDestroy;
  float hideDelay = 0.5f;
  float destroyDelay = 2.5f;
  Engine::Ref<TRexEventReferences> eventReferences;

  void DestroyAfterFall();

  static void Reflect(Engine::TypeBuilder<TRexDestroyNotifier>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  Engine::Routine HideAndDestroy();

  std::vector<Engine::Ref<Engine::Renderer>> _renderers;
  Engine::Subscription _fall;
  bool _started = false;
};

}  // namespace Gameplay::Enemies::TRex
