/*
 * Runs an effect on two clocks: _time while it plays and _sinceStop afterwards. Update advances
 * one or the other, and IsAlive compares the second with startLifetime.
 */
#include "engine/Render/ParticleSystem.h"

#include "engine/Core/Time.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

void ParticleSystem::Play() {
  _playing = true;
  _time = 0.0f;
  _sinceStop = 1e9f;
}

void ParticleSystem::Stop() {
  // A repeated Stop must not restart this clock, or the effect would stay alive longer.
  if (_playing) _sinceStop = 0.0f;
  _playing = false;
}

bool ParticleSystem::IsAlive() const noexcept {
  return _playing || _sinceStop < startLifetime;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  if (_playing) {
    _time += dt;
    // A loop keeps its overshoot: with duration 1, a _time of 1.02 becomes 0.02, so cycles do not
    // drift.
    if (!loop && _time >= duration)
      Stop();
    else if (loop && duration > 0.0f && _time >= duration)
      _time -= duration;
  } else if (_sinceStop < startLifetime) {
    _sinceStop += dt;
  }
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Base<Behaviour>()
      .Field("duration", &ParticleSystem::duration)
      .NonNegative()
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .NonNegative()
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::ParticleSystem, "ParticleSystem")
