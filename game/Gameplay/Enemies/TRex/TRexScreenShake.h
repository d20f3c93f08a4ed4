#pragma once
// Shakes the camera with the T-Rex: a light shake per footstep, a heavy one when the body hits the
// ground, a long one for the roar.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine {
class ImpulseSource;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Enemies::TRex {

class TRexEventReferences;

class TRexScreenShake final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::ImpulseSource> lightImpulseSource;
  Engine::Ref<Engine::ImpulseSource> heavyImpulseSource;
  Engine::Ref<Engine::ImpulseSource> longImpulseSource;
  Engine::Ref<TRexEventReferences> eventReferences;

  void LightShake();
  void HeavyShake();
  void LongShake();

  static void Reflect(Engine::TypeBuilder<TRexScreenShake>& t);

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  Engine::Subscription _left, _right, _fall, _roar;
};

}  // namespace Gameplay::Enemies::TRex
