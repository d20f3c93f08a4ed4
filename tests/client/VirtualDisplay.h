#pragma once
// A virtual X display of the test's own: Xvfb started on a free display number (it picks one
// itself and tells us), DISPLAY pointed at it, stopped again at the end. Mesa draws OpenGL in
// software there. Tests skip when Xvfb is not installed.
#include <string>

namespace ClientTests {

class VirtualDisplay {
public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  [[nodiscard]] bool ok() const noexcept { return _pid > 0 && !_display.empty(); }
  // Why there is no display (for the skip message).
  [[nodiscard]] const std::string& problem() const noexcept { return _problem; }

private:
  int _pid = -1;
  std::string _display;
  std::string _problem;
  std::string _previous;
  bool _hadPrevious = false;
};

}  // namespace ClientTests

// Skips the current test with a clear message when no virtual display could be started.
#define REQUIRE_VIRTUAL_DISPLAY(display) \
  if (!(display).ok()) GTEST_SKIP() << "no virtual display for the client tests: " << (display).problem()
