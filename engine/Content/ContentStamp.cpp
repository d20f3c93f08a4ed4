/*
 * Builds, compares and replaces a small text file that ties a content fingerprint to the running
 * executable. ContentStampText makes the exact text from a fingerprint and ProgramIdentity's
 * result, WriteContentStamp stores it, and ContentStampMatches compares a file with it byte for
 * byte. No field is parsed back, so changing the format makes existing stamps stop matching.
 */
#include "engine/Content/ContentStamp.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Core/Log.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kStampHeader = "chopsaurus content stamp 1\n";
// A stamp is three short lines; a file much bigger than that is not one.
constexpr std::size_t kStampLimit = 64 * 1024;
}  // namespace

std::optional<std::string> ProgramIdentity() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  struct stat info {};
  if (::stat(exe.c_str(), &info) != 0) return std::nullopt;
  // Seconds and nanoseconds are merged into one count: 2 s and 5 ns give 2000000005.
  return fmt::format("{}:{}:{}", static_cast<long long>(info.st_size),
                     static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec, exe.string());
}

std::string ContentStampText(std::uint64_t contentFingerprint, const std::string& program) {
  return fmt::format("{}content {:016x}\nprogram {}\n", kStampHeader, contentFingerprint, program);
}

bool ContentStampMatches(const fs::path& file, const std::string& stamp) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string text;
  char buffer[4096];
  // A short last read fails but still delivers bytes, so gcount is checked too: 5000 bytes arrive
  // as 4096 and then 904.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kStampLimit) return false;
  }
  return !in.bad() && text == stamp;
}

bool WriteContentStamp(const fs::path& file, const std::string& stamp) {
  // The temporary file sits in the target's own folder so the rename stays within one directory,
  // and the process id keeps two running programs from sharing it.
  fs::path temp = file;
  temp += fmt::format(".{}.tmp", static_cast<long long>(::getpid()));
  auto fail = [&](const std::string& why) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    Log::Warning("Content stamp " + file.string() + " not written (" + why +
                 "): the content is checked again next time");
    return false;
  };
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return fail(std::strerror(errno));
    out << stamp;
    out.flush();
    if (!out) return fail("write failed");
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) return fail(ec.message());
  return true;
}

}  // namespace Engine
