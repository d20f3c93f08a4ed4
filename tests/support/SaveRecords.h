#pragma once
// Test helpers over the game's files: the records of a save read apart from the game, and the
// faults of a content validation.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Content/ContentError.h"

namespace TestSupport {

// Every record of a SQLite save, key to stored text, read on a connection of its own.
[[nodiscard]] std::map<std::string, std::string> ReadSaveRecords(const std::filesystem::path& file);

// One fault per line, for assertion messages.
[[nodiscard]] std::string Dump(const std::vector<Engine::ContentError>& faults);
// A fault of `file` at `path` whose message contains `part`.
[[nodiscard]] bool HasFault(const std::vector<Engine::ContentError>& faults, const std::string& file,
                            const std::string& path, const std::string& part);

}  // namespace TestSupport
