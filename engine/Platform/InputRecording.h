#pragma once
// Recorded input: a header that says what the run started from (format version, content hash,
// seed, nominal frame delta, screen size, first level, automatic gathering) and then every input
// frame the game consumed. A text file, one frame a line, closed by an "end" line with the frame
// count, so a truncated file is told from a whole one.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Platform/InputFrame.h"

namespace Engine {

struct RecordingHeader {
  static constexpr int kFormatVersion = 1;
  int formatVersion = kFormatVersion;
  std::uint64_t contentHash = 0;
  std::uint64_t seed = 0;
  float frameDelta = 1.0f / 60.0f;
  glm::ivec2 screen{1280, 720};
  std::string level;  // empty: the configured first level
  bool autoGather = false;
};

// FNV-1a over every file's path (relative, sorted) and bytes under the content folder.
[[nodiscard]] std::uint64_t ContentHash(const std::filesystem::path& contentRoot);

class InputRecorder {
public:
  // Opens `path` for writing; false (with a one-line `error`) when it cannot.
  bool Open(const std::filesystem::path& path, const RecordingHeader& header, std::string& error);
  void Write(const InputFrame& frame);
  // Writes the closing line; also done by the destructor.
  void Close();
  ~InputRecorder();
  [[nodiscard]] bool isOpen() const noexcept { return _out.is_open(); }
  [[nodiscard]] std::int64_t frames() const noexcept { return _frames; }

private:
  std::ofstream _out;
  std::int64_t _frames = 0;
};

struct Recording {
  RecordingHeader header;
  std::vector<InputFrame> frames;
};

// Reads a whole recording; nullopt with a one-line `error` when the file is missing, malformed,
// truncated or of another format version.
[[nodiscard]] std::optional<Recording> ReadRecording(const std::filesystem::path& path, std::string& error);

}  // namespace Engine
