#pragma once
// Virtual cameras propose a pose; the brain on the real camera shows the live one (the enabled
// virtual camera of highest priority, the most recently enabled on a tie) and blends between
// them. Impulse sources shake the camera through the brain.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Behaviour.h"

namespace Engine {

class Camera;

class VirtualCamera final : public Behaviour {
public:
  int priority = 10;
  Ref<Transform> follow;  // the camera keeps `followOffset` from it (in world axes)
  Ref<Transform> lookAt;  // the camera aims at it
  glm::vec3 followOffset{0.0f, 8.0f, -8.0f};
  float fieldOfView = 60.0f;

  // The pose this camera proposes now.
  [[nodiscard]] glm::vec3 DesiredPosition() const;
  [[nodiscard]] glm::quat DesiredRotation() const;
  [[nodiscard]] std::uint64_t ActivationOrder() const noexcept { return _activation; }

  static void Reflect(TypeBuilder<VirtualCamera>& t);

protected:
  // Live virtual cameras are listed, so the brain's choice searches no scene every frame.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  std::uint64_t _activation = 0;
};

class CameraBrain final : public Behaviour {
public:
  float defaultBlend = 2.0f;  // seconds, ease in-out

  [[nodiscard]] VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
  [[nodiscard]] bool IsBlending() const noexcept { return _blendDuration > 0.0f && _blendElapsed < _blendDuration; }
  // Shake added on top of the pose, decaying over `duration`.
  void AddImpulse(glm::vec3 velocity, float duration);
  [[nodiscard]] glm::vec3 ShakeOffset() const noexcept { return _shake; }

  // Picks the live camera and moves this object; run by the world after LateUpdate.
  void UpdateBrain(float deltaTime);

  static void Reflect(TypeBuilder<CameraBrain>& t);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  struct Impulse {
    glm::vec3 velocity;
    float duration;
    float elapsed;
  };
  Ref<VirtualCamera> _live;
  glm::vec3 _fromPosition{0.0f};
  glm::quat _fromRotation{1, 0, 0, 0};
  float _blendElapsed = 0.0f;
  float _blendDuration = 0.0f;
  std::vector<Impulse> _impulses;
  glm::vec3 _shake{0.0f};
  std::uint64_t _system = 0;
};

// Sends a shake to every brain within `radius` metres (0: everywhere).
class ImpulseSource final : public Behaviour {
public:
  glm::vec3 defaultVelocity{0.0f, -0.5f, 0.0f};
  float duration = 0.3f;
  float radius = 0.0f;
  void GenerateImpulse() { GenerateImpulse(defaultVelocity); }
  void GenerateImpulse(glm::vec3 velocity);
  void GenerateImpulseWithForce(float force) { GenerateImpulse(defaultVelocity * force); }
  static void Reflect(TypeBuilder<ImpulseSource>& t);
};

}  // namespace Engine
