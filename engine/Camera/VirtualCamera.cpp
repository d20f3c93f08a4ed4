/*
 * Chooses which virtual camera is shown, moves the real camera to its pose and adds shake. Virtual
 * cameras and brains register themselves in file-level lists while enabled. Each frame a brain
 * scans the virtual cameras, blends from its present pose when the choice changes, and writes the
 * result to its own transform. Impulse sources go through the list of brains and queue shakes,
 * which the next update plays.
 */
#include "engine/Camera/VirtualCamera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera/Camera.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

namespace {

// Raised on every enable, so a camera that is disabled and enabled again counts as the newest and
// wins ties of priority.
std::uint64_t g_activationCounter = 0;

// Enabled virtual cameras on active objects, in the order they were enabled.
std::vector<VirtualCamera*>& LiveVirtualCameras() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}

// Eases in and out: 0.25 gives 0.0625 × 2.5 = 0.156, and 0.5 stays 0.5. The clamp stops the curve
// from turning back once t passes 1.
float SmoothStep(float t) {
  t = glm::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

glm::vec3 VirtualCamera::DesiredPosition() const {
  return follow ? follow->position() + followOffset : transform()->position();
}

glm::quat VirtualCamera::DesiredRotation() const {
  if (!lookAt) return transform()->rotation();
  // Aimed from the proposed position, not the present one, so that the aim is right once the
  // camera gets there.
  glm::vec3 dir = lookAt->position() - DesiredPosition();
  // A target on top of the camera gives no direction to normalise, so the present rotation is
  // kept.
  if (glm::dot(dir, dir) < 1e-10f) return transform()->rotation();
  dir = glm::normalize(dir);
  glm::vec3 up(0, 1, 0);
  // Looking straight up or down is parallel to the usual up axis and would leave the roll
  // undefined, so z serves as up.
  if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
  return glm::quatLookAtLH(dir, up);
}

void VirtualCamera::OnEnable() {
  _activation = ++g_activationCounter;
  LiveVirtualCameras().push_back(this);
}
void VirtualCamera::OnDisable() {
  std::erase(LiveVirtualCameras(), this);
}
void VirtualCamera::OnDestroy() {
  std::erase(LiveVirtualCameras(), this);
}

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
  t.Base<Behaviour>()
      .Field("priority", &VirtualCamera::priority)
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("fieldOfView", &VirtualCamera::fieldOfView);
}

namespace {
// Enabled brains, for impulse sources to reach.
std::vector<CameraBrain*>& Brains() {
  static std::vector<CameraBrain*> brains;
  return brains;
}
}  // namespace

void CameraBrain::OnEnable() {
  Brains().push_back(this);
  // Each brain runs in the world's camera phase, after LateUpdate, while it is enabled.
  _system = World::Current()->AddSystem(FramePhase::CameraBrain, [this] { UpdateBrain(Time::deltaTime()); });
  _live.Reset();
}

void CameraBrain::OnDisable() {
  std::erase(Brains(), this);
  // The world may already be gone when the brain is disabled.
  if (World* world = World::Current()) world->RemoveSystem(_system);
  _system = 0;
}

void CameraBrain::AddImpulse(glm::vec3 velocity, float duration) {
  // The minimum keeps the division by duration in UpdateBrain from being a division by zero.
  _impulses.push_back({velocity, std::max(duration, 0.01f), 0.0f});
}

void CameraBrain::UpdateBrain(float deltaTime) {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : LiveVirtualCameras()) {
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->ActivationOrder() > best->ActivationOrder()))
      best = v;
  }
  Transform* t = transform();
  if (best != _live.Get()) {
    const bool first = !_live.WasSet();
    // Blending starts from the pose on screen, so a change in the middle of a blend does not jump
    // back to the earlier camera.
    _fromPosition = t->position();
    _fromRotation = t->rotation();
    _live = best;
    _blendElapsed = 0.0f;
    // The first choice after enabling cuts straight to the camera; a duration of 0 also makes
    // IsBlending false, which guards the division below.
    _blendDuration = (first || !best) ? 0.0f : defaultBlend;
  }
  if (best) {
    glm::vec3 position = best->DesiredPosition();
    glm::quat rotation = best->DesiredRotation();
    if (IsBlending()) {
      _blendElapsed += deltaTime;
      const float k = SmoothStep(_blendElapsed / _blendDuration);
      position = glm::mix(_fromPosition, position, k);
      rotation = glm::slerp(_fromRotation, rotation, k);
    }
    // Shake: each impulse swings and dies out over its duration.
    _shake = glm::vec3(0.0f);
    for (auto& i : _impulses) {
      i.elapsed += deltaTime;
      // Fades in a straight line: an impulse of 0.3 s at 0.15 s has k = 0.5, and sin(9) is about
      // 0.41, so it adds about a fifth of its velocity.
      const float k = 1.0f - glm::clamp(i.elapsed / i.duration, 0.0f, 1.0f);
      _shake += i.velocity * k * std::sin(i.elapsed * 60.0f);
    }
    std::erase_if(_impulses, [](const Impulse& i) { return i.elapsed >= i.duration; });
    t->SetPosition(position + _shake);
    t->SetRotation(rotation);
    if (auto* camera = GetComponent<Camera>()) camera->fieldOfView = best->fieldOfView;
  }
}

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& t) {
  t.Base<Behaviour>().Field("defaultBlend", &CameraBrain::defaultBlend);
}

void ImpulseSource::GenerateImpulse(glm::vec3 velocity) {
  for (CameraBrain* brain : Brains()) {
    // The radius only decides who is reached; the strength does not fall with distance.
    if (radius > 0.0f && glm::distance(brain->transform()->position(), transform()->position()) > radius) continue;
    brain->AddImpulse(velocity, duration);
  }
}

void ImpulseSource::Reflect(TypeBuilder<ImpulseSource>& t) {
  t.Base<Behaviour>()
      .Field("defaultVelocity", &ImpulseSource::defaultVelocity)
      .Field("duration", &ImpulseSource::duration)
      .NonNegative()
      .Field("radius", &ImpulseSource::radius)
      .NonNegative()
      .Method("GenerateImpulse", static_cast<void (ImpulseSource::*)()>(&ImpulseSource::GenerateImpulse))
      .Method("GenerateImpulseWithForce", &ImpulseSource::GenerateImpulseWithForce);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::VirtualCamera, "VirtualCamera")
ENGINE_REGISTER_TYPE(Engine::CameraBrain, "CameraBrain")
ENGINE_REGISTER_TYPE(Engine::ImpulseSource, "ImpulseSource")
