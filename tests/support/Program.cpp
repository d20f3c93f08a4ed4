/*
 * Runs a command through the shell and waits for it to end, taking standard output from a pipe and
 * standard error from a file, so the two stay apart.
 */
#include "tests/support/Program.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

namespace TestSupport {

std::string ProgramPath() {
  const char* bin = std::getenv("CHOPSAURUS_BIN");
  if (!bin || !std::filesystem::exists(bin)) return {};
  return bin;
}

ProgramResult RunProgram(const std::string& program, const std::string& args, const std::filesystem::path& home) {
  std::filesystem::create_directories(home);
  const std::filesystem::path errFile = home / "stderr.txt";
  const std::string command =
      "XDG_DATA_HOME='" + (home / "xdg").string() + "' '" + program + "' " + args + " 2>'" + errFile.string() + "'";
  ProgramResult r;
  FILE* pipe = ::popen(command.c_str(), "r");
  // A failed popen returns exit code -1 with both texts empty.
  if (!pipe) return r;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.out.append(buffer.data(), n);
  // The pipe is read to its end first, so a child with much output cannot block on a full pipe.
  const int status = ::pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  r.err = text.str();
  return r;
}

}  // namespace TestSupport
