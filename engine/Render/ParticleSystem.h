#pragma once
// Particle effects as data: the client draws them; the game starts, stops and asks whether they
// still play. A non-looping system stops by itself after its duration (scaled time).
#include "engine/Core/Behaviour.h"

namespace Engine {

class ParticleSystem final : public Behaviour {
public:
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  float startLifetime = 1.0f;

  void Play();
  void Stop();
  void Clear() { _time = 0.0f; }
  [[nodiscard]] bool isPlaying() const noexcept { return _playing; }
  // Still emitting or with live particles (up to startLifetime after the end).
  [[nodiscard]] bool IsAlive() const noexcept;
  [[nodiscard]] float time() const noexcept { return _time; }

  static void Reflect(TypeBuilder<ParticleSystem>& t);

protected:
  void OnEnable() override;
  void Update() override;

private:
  bool _playing = false;
  float _time = 0.0f;
  float _sinceStop = 1e9f;
};

}  // namespace Engine
