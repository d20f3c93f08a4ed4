#pragma once
// Loads every content file under `root` in a database of its own and lists every fault found.
#include <filesystem>
#include <vector>

#include "engine/Content/ContentError.h"

namespace Engine {

[[nodiscard]] std::vector<ContentError> ValidateContent(const std::filesystem::path& root);

}  // namespace Engine
