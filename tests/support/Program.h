#pragma once
// The built `chopsaurus` run as users run it: a child process with its own data home, its
// standard output and error kept apart.
#include <filesystem>
#include <string>

namespace TestSupport {

struct ProgramResult {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// The program named by CHOPSAURUS_BIN (set by ctest); empty when it is not there.
[[nodiscard]] std::string ProgramPath();

// Runs `program args` through the shell (quote arguments as a shell needs), with XDG_DATA_HOME
// under `home`.
[[nodiscard]] ProgramResult RunProgram(const std::string& program, const std::string& args,
                                       const std::filesystem::path& home);

}  // namespace TestSupport
