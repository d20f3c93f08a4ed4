/*
 * Starts an Xvfb child, reads the display number it reports over a pipe and points DISPLAY at it;
 * the destructor stops the child and puts DISPLAY back. Each failure stores its reason and returns
 * with _display still empty, so ok() is false. The environment changes only once the number is
 * known. It belongs to the whole process, so lifetimes of several displays must nest.
 */
#include "tests/client/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ClientTests {
namespace {
std::string FindXvfb() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    const std::filesystem::path p = std::filesystem::path(dir) / "Xvfb";
    if (access(p.c_str(), X_OK) == 0) return p.string();
  }
  return {};
}
}  // namespace

VirtualDisplay::VirtualDisplay() {
  const std::string xvfb = FindXvfb();
  if (xvfb.empty()) {
    _problem = "Xvfb is not installed (package xvfb)";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    _problem = "no pipe for Xvfb";
    return;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // Xvfb's chatter goes nowhere, and it holds none of the test's output pipes.
    if (int null = open("/dev/null", O_WRONLY); null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    const std::string fd = std::to_string(fds[1]);
    execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset",
          static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the exit handlers and buffered output copied from
    // the test program.
    _exit(127);
  }
  // With this copy left open, the read below would see no end of file if Xvfb died early.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    _problem = "cannot start Xvfb";
    return;
  }
  _pid = pid;
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The 10 seconds apply to each wait for a byte. "99\n" gives the number 99 and so the display
  // ":99".
  while (poll(&p, 1, 10000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    _problem = "Xvfb did not start";
    return;
  }
  _display = ":" + number;
  if (const char* previous = std::getenv("DISPLAY")) {
    _hadPrevious = true;
    _previous = previous;
  }
  setenv("DISPLAY", _display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
}

VirtualDisplay::~VirtualDisplay() {
  if (_pid > 0) {
    kill(_pid, SIGTERM);
    int status = 0;
    // Waits for the child to end, so no zombie process is left behind.
    waitpid(_pid, &status, 0);
  }
  if (_hadPrevious)
    setenv("DISPLAY", _previous.c_str(), 1);
  else if (!_display.empty())
    unsetenv("DISPLAY");
}

}  // namespace ClientTests
