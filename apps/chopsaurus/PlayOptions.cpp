/*
 * Checks number options as text and converts game time to frames. Each validator returns an empty
 * string to accept and a message to refuse, and parsing and rounding are shared, so a time is
 * checked with the same rounding that later converts it.
 */
#include "apps/chopsaurus/PlayOptions.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace Chopsaurus {

namespace {

// The whole text as a number of type T, or false.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Leftover characters fail the parse, as do a leading space or plus sign: "12x", " 12" and "+12"
  // are all refused.
  return !text.empty() && ec == std::errc() && ptr == end;
}

[[nodiscard]] double Frames(double seconds) {
  // Rounds to the nearest frame: 0.01 s is 0.6 and becomes 1, while 0.008 s is 0.48 and becomes 0,
  // which GameSeconds refuses.
  return std::round(seconds * kFramesPerSecond);
}

}  // namespace

CLI::Validator GameSeconds() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double seconds = 0.0;
        if (!ParseWhole(text, seconds) || !std::isfinite(seconds))
          return "expected a finite number of seconds, got " + text;
        if (Frames(seconds) < 1.0) return "must be at least one frame (1/60 s) of game time, got " + text;
        // The option is stored as a float, which can round upwards. 35791394.1 s makes 2147483646
        // frames as a double, but the nearest float is 35791396, which makes 2147483760 and would
        // overflow an int.
        if (Frames(seconds) > INT_MAX || Frames(static_cast<float>(seconds)) > INT_MAX)
          return "is too long: at most " + std::to_string(static_cast<long long>(INT_MAX / kFramesPerSecond)) +
                 " seconds, got " + text;
        return {};
      },
      "SECONDS");
}

CLI::Validator FrameCount() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // Wider than int, so 3000000000 parses and gets the range message.
        long long frames = 0;
        if (!ParseWhole(text, frames)) return "expected a whole number of frames, got " + text;
        if (frames < 1 || frames > INT_MAX)
          return "must be from 1 to " + std::to_string(INT_MAX) + " frames, got " + text;
        return {};
      },
      "FRAMES");
}

CLI::Validator SeedValue() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::uint64_t seed = 0;
        // Testing the digits first separates the two messages: "-1" is not a whole number in range
        // form, while 18446744073709551616 is all digits but one too large.
        const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        if (!digits) return "expected a whole number from 0 to 18446744073709551615, got " + text;
        if (!ParseWhole(text, seed)) return "is out of range: at most 18446744073709551615, got " + text;
        return {};
      },
      "SEED");
}

int FramesFor(float seconds) {
  return static_cast<int>(Frames(seconds));
}

}  // namespace Chopsaurus
