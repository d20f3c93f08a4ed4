#pragma once
// Where the save lives when no --save PATH is given, following the XDG base directory rules.
#include <filesystem>

namespace Engine {

// $XDG_DATA_HOME/chopsaurus/save.sqlite3; $HOME/.local/share/chopsaurus/save.sqlite3 when
// XDG_DATA_HOME is unset, empty or relative (relative values are ignored, as XDG says).
[[nodiscard]] std::filesystem::path DefaultSavePath();
// The folder of DefaultSavePath(); other per-user files (analytics, logs) go next to the save.
[[nodiscard]] std::filesystem::path DataFolder();

}  // namespace Engine
