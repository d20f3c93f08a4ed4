#pragma once
// A note kept beside a save that this build of the program has found this content free of faults,
// so that the next start with the same content and the same program need not check it again.
//
//   chopsaurus content stamp 1
//   content <16 hex digits: AssetDatabase::ContentFingerprint>
//   program <size>:<modification time in ns>:<path of the executable>
//
// Anything else in the file (a broken or half-written one) matches no stamp.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// This build of the running program: its executable's path, size and modification time, so that
// a new build (with new checks) checks the content again. None when the executable cannot be
// looked at: then no stamp can stand for this program.
[[nodiscard]] std::optional<std::string> ProgramIdentity();

// The stamp's text for a content fingerprint and a program identity.
[[nodiscard]] std::string ContentStampText(std::uint64_t contentFingerprint, const std::string& program);

// Whether the file holds exactly this stamp; a missing, unreadable or different file does not.
[[nodiscard]] bool ContentStampMatches(const std::filesystem::path& file, const std::string& stamp);

// Writes the stamp through a temporary file renamed over the old one, so a reader sees the old or
// the new stamp, never a part. A failure is logged as a warning (the content is then checked again
// next time) and gives false.
bool WriteContentStamp(const std::filesystem::path& file, const std::string& stamp);

}  // namespace Engine
