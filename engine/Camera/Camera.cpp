/*
 * Keeps a list of the enabled cameras and converts between world space and screen pixels. Cameras
 * enter and leave the list through their enable, disable and destroy callbacks, and the main
 * camera is looked up there by tag. One screen size is shared by all cameras and feeds the aspect
 * ratio, the projection and both point conversions.
 */
#include "engine/Camera/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Reflection/Reflection.h"

namespace Engine {

namespace {

glm::ivec2 g_screen{1920, 1080};

// Enabled cameras on active objects, in the order they were enabled.
std::vector<Camera*>& LiveCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera* Camera::main() {
  for (Camera* c : LiveCameras())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

void Camera::OnEnable() {
  LiveCameras().push_back(this);
}
void Camera::OnDisable() {
  std::erase(LiveCameras(), this);
}
void Camera::OnDestroy() {
  // Harmless after OnDisable has already removed it: erasing an absent pointer does nothing.
  std::erase(LiveCameras(), this);
}

void Camera::SetScreenSize(int width, int height) noexcept {
  // At least one pixel each way, so aspect and ScreenPointToRay never divide by zero.
  g_screen = {std::max(width, 1), std::max(height, 1)};
}
glm::ivec2 Camera::ScreenSize() noexcept {
  return g_screen;
}

float Camera::aspect() const noexcept {
  return static_cast<float>(g_screen.x) / static_cast<float>(g_screen.y);
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform* t = transform();
  return glm::lookAtLH(t->position(), t->position() + t->forward(), t->up());
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
  const float depth = glm::dot(world - transform()->position(), transform()->forward());
  // w is near zero for a point in the plane through the camera, where the divide below would blow
  // up.
  if (std::abs(clip.w) < 1e-6f) return {0.0f, 0.0f, depth};
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(g_screen.x),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(g_screen.y), depth};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  // Pixels become -1 to 1: at 1920 wide, x = 1440 gives 0.5. Scaled by the tangent of half the
  // field of view, this is the sideways offset at depth 1.
  const float x = screen.x / static_cast<float>(g_screen.x) * 2.0f - 1.0f;
  const float y = screen.y / static_cast<float>(g_screen.y) * 2.0f - 1.0f;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const glm::vec3 local = glm::normalize(glm::vec3(x * tanHalf * aspect(), y * tanHalf, 1.0f));
  return {transform()->position(), glm::normalize(transform()->TransformDirection(local))};
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Base<Behaviour>()
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::Camera, "Camera")
