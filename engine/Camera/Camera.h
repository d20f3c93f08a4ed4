#pragma once
// A perspective camera. Screen points are in pixels with (0, 0) at the bottom left; the screen
// size is the display's (the client sets it; headless runs keep 1920 × 1080).
#include <glm/glm.hpp>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ray.h"
#include "engine/Core/Transform.h"

namespace Engine {

class Camera final : public Behaviour {
public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // The enabled camera on an active object tagged "MainCamera"; null when none.
  [[nodiscard]] static Camera* main();
  static void SetScreenSize(int width, int height) noexcept;
  [[nodiscard]] static glm::ivec2 ScreenSize() noexcept;

  [[nodiscard]] glm::vec3 forward() const { return transform()->forward(); }
  [[nodiscard]] float aspect() const noexcept;
  [[nodiscard]] glm::mat4 ViewMatrix() const;
  [[nodiscard]] glm::mat4 ProjectionMatrix() const;
  // x, y in pixels, z the distance in front of the camera (negative behind it).
  [[nodiscard]] glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  [[nodiscard]] Ray ScreenPointToRay(glm::vec2 screen) const;

  static void Reflect(TypeBuilder<Camera>& t);

protected:
  // Enabled cameras on active objects are listed, so finding the main one searches no scene.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace Engine
