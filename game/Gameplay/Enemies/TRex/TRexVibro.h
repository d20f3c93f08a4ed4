#pragma once
// A light vibration for every T-Rex footstep and for its fall.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::TRex {

class TRexEventReferences;

class TRexVibro final : public Engine::Behaviour {
public:
  Engine::Ref<TRexEventReferences> eventReferences;

  void Vibrate();

  static void Reflect(Engine::TypeBuilder<TRexVibro>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  Engine::Subscription _left, _right, _fall;
};

}  // namespace Gameplay::Enemies::TRex
