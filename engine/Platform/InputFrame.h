#pragma once
// What the player did during one rendered frame, in the form the game consumes it: pointer
// presses, drags and releases in screen pixels ((0, 0) at the bottom left), the joystick axes
// from keys or a gamepad, and a pause toggle. Live play fills it from the window; a replay reads
// it back from a recording. No SDL or GL here.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

enum class PointerPhase : std::uint8_t { Down, Move, Up };

struct PointerInput {
  PointerPhase phase = PointerPhase::Down;
  int pointerId = 0;  // 0 the mouse, 1 and up touch fingers
  glm::vec2 position{0.0f};

  friend bool operator==(const PointerInput&, const PointerInput&) = default;
};

struct InputFrame {
  float delta = 1.0f / 60.0f;  // real seconds this frame steps
  glm::ivec2 screen{0};        // drawable size in pixels the pointer positions refer to (0: unchanged)
  std::vector<PointerInput> pointers;
  glm::vec2 axes{0.0f};  // keys or gamepad left stick, each in [-1, 1], y forward
  bool togglePause = false;

  void Clear() {
    pointers.clear();
    axes = glm::vec2(0.0f);
    togglePause = false;
  }
  friend bool operator==(const InputFrame&, const InputFrame&) = default;
};

}  // namespace Engine
