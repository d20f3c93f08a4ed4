/*
 * Turns a door about its vertical axis, at once or with a tween. Awake records the yaw that Open
 * returns to, Close goes to 0, and both pass through Turn, which does nothing when the door
 * already faces that way.
 */
#include "game/Gameplay/Levels/Gate.h"

#include <cmath>

#include "engine/Core/Transform.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Tween/Shortcuts.h"

namespace Gameplay::Levels {
namespace {
// Two yaws name the same direction when they differ by a whole turn.
bool SameYaw(float a, float b) {
  // For 359.9995 and 0 the difference is nearly a whole turn; the second test catches it.
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d < 1e-3f || 360.0f - d < 1e-3f;
}
}  // namespace

void Gate::Awake() {
  // Replaces a configured startAngle whenever a door is set.
  if (door) startAngle = door->localEulerAngles().y;
}

void Gate::Open(bool immediate) {
  Turn(startAngle, immediate);
}

void Gate::Close(bool immediate) {
  Turn(0.0f, immediate);
}

void Gate::Turn(float targetYaw, bool immediate) {
  if (!door) return;
  const glm::vec3 euler = door->localEulerAngles();
  if (SameYaw(euler.y, targetYaw)) return;
  const glm::vec3 target(euler.x, targetYaw, euler.z);
  if (immediate) {
    door->SetLocalEulerAngles(target);
    return;
  }
  _turning = true;
  Engine::Tweens::LocalRotate(*door, target, duration).SetLink(Engine::Ref<Engine::Object>(this)).OnKill([this] {
    _turning = false;
  });
}

void Gate::Reflect(Engine::TypeBuilder<Gate>& t) {
  t.Base<Engine::Behaviour>()
      .Field("door", &Gate::door)
      .Field("duration", &Gate::duration)
      .Field("startAngle", &Gate::startAngle)
      .Method("Open", &Gate::Open)
      .Method("Close", &Gate::Close);
}

}  // namespace Gameplay::Levels

ENGINE_REGISTER_TYPE(Gameplay::Levels::Gate, "Gate")
