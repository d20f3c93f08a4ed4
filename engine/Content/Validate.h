#pragma once
// Loads every content file under `root` in a database of its own and lists every fault found:
// the loader's own, the animator graphs', and those of the checks the game registers for rules
// only it knows (a pickup template must carry a pickup, a weapon id must have data).
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/Content/ContentError.h"

namespace Engine {

class AssetDatabase;

// Runs over a database that has loaded everything; appends what it finds.
using ContentCheck = std::function<void(AssetDatabase& database, std::vector<ContentError>& faults)>;

// Registered once per process (typically from a static initialiser of the game's code).
void RegisterContentCheck(ContentCheck check);

[[nodiscard]] std::vector<ContentError> ValidateContent(const std::filesystem::path& root);
// The same over a database the caller goes on using: everything is loaded into it once, and a
// game started from it loads nothing twice.
[[nodiscard]] std::vector<ContentError> ValidateContent(AssetDatabase& database);

}  // namespace Engine
