#pragma once
// Checks of the numbers `chopsaurus play` takes, run on the text before CLI11 converts it, so that
// a value the program cannot honour is refused (exit 2) instead of being clamped or overflowing.
#include <cstdint>
#include <string>

#include <CLI/CLI.hpp>

namespace Chopsaurus {

// Headless frames run 1/60 s of game time each.
inline constexpr double kFramesPerSecond = 60.0;

// Game time: a finite number of seconds that makes at least one frame and at most INT_MAX.
[[nodiscard]] CLI::Validator GameSeconds();
// A whole number of frames from 1 to INT_MAX.
[[nodiscard]] CLI::Validator FrameCount();
// A whole number from 0 to 2^64-1, written in decimal digits only.
[[nodiscard]] CLI::Validator SeedValue();

// The frames `seconds` of game time make (GameSeconds() has accepted it).
[[nodiscard]] int FramesFor(float seconds);

}  // namespace Chopsaurus
