#include "engine/Store/SavePath.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace Engine {

namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // HOME can be missing under service managers; the password database still knows the user.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
  return std::filesystem::current_path();
}

std::filesystem::path DataHome() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path path(xdg);
    if (path.is_absolute()) return path;
  }
  return HomeFolder() / ".local" / "share";
}

}  // namespace

std::filesystem::path DataFolder() {
  return DataHome() / "chopsaurus";
}

std::filesystem::path DefaultSavePath() {
  return DataFolder() / "save.sqlite3";
}

}  // namespace Engine
