#pragma once
// The unit the hit-effect pools keep: a holder of one particle system. A pooled copy is free while
// it is inactive, so the holder switches its object off once the effect has played out: without
// that, every effect ever shown would stay taken and hits would soon land without one.
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Fx {

class PooledParticleSystem final : public Engine::Behaviour {
public:
  // Its own object's particle system when left empty.
  Engine::Ref<Engine::ParticleSystem> particleSystem;

  static void Reflect(Engine::TypeBuilder<PooledParticleSystem>& t);

protected:
  void OnEnable() override;
  void LateUpdate() override;

private:
  // The frame it was switched on: whoever takes a copy plays it in the same step, so the check
  // starts one frame later.
  bool _justEnabled = false;
};

}  // namespace Gameplay::Fx
