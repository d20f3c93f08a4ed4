#pragma once
// A door that swings between its designed yaw (open) and 0 degrees (closed).
#include "engine/Core/Behaviour.h"
#include "engine/Core/Object.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Gameplay::Levels {

class Gate final : public Engine::Behaviour {
public:
  Engine::Ref<Engine::Transform> door;
  float duration = 1.0f;    // seconds
  float startAngle = 0.0f;  // degrees, the door's yaw when created

  void Open(bool immediate);
  void Close(bool immediate);
  // True while a turn is being tweened.
  [[nodiscard]] bool IsTurning() const noexcept { return _turning; }

  static void Reflect(Engine::TypeBuilder<Gate>& t);

protected:
  void Awake() override;

private:
  void Turn(float targetYaw, bool immediate);
  bool _turning = false;
};

}  // namespace Gameplay::Levels
