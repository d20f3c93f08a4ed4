#pragma once
// Reads and parses content files on a few worker threads ahead of the main thread's need.
// Only the text of a file becomes a JSON document off the main thread: what the asset database
// makes of it (faults, kinds, objects) stays on the main thread, in the order it asks, so every
// result is the same as parsing each file when it is first asked for. Internal to engine/Content.
#include <atomic>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::detail {

struct ParsedFile {
  bool read = false;       // false: the file could not be read
  std::string parseError;  // the parser's message without its prefix; empty when it parsed
  nlohmann::json doc;
  std::exception_ptr thrown;  // anything else the parse threw, thrown again where it is taken
};

// Reads and parses one file into `out`; `buffer` keeps its capacity from file to file.
void ParseContentFile(const std::filesystem::path& path, std::string& buffer, ParsedFile& out);

class ParseAhead {
public:
  // Workers worth starting here: one fewer than the processors this process may run on, at most
  // four; none on one processor.
  [[nodiscard]] static unsigned DefaultThreads();

  // Starts `threads` workers over the files, in the order given (asset path, full path).
  ParseAhead(std::vector<std::pair<std::string, std::filesystem::path>> files, unsigned threads);
  // Stops the workers after the file each is on.
  ~ParseAhead();
  ParseAhead(const ParseAhead&) = delete;
  ParseAhead& operator=(const ParseAhead&) = delete;

  // The parsed file, once: a worker's when it has finished the file, else parsed here (with
  // `buffer`), never waited for. None when the file is not one of those given, was given another
  // full path, or has been taken already.
  std::optional<ParsedFile> Take(std::string_view assetPath, const std::filesystem::path& fullPath,
                                 std::string& buffer);

private:
  enum State : int { kPending, kBusy, kDone, kTaken };
  struct Job {
    std::filesystem::path fullPath;
    std::atomic<int> state{kPending};
    ParsedFile result;
  };
  struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const noexcept { return std::hash<std::string_view>{}(path); }
  };

  void Work();

  std::unique_ptr<Job[]> _jobs;
  std::size_t _count = 0;
  std::unordered_map<std::string, std::size_t, ViewHash, std::equal_to<>> _byPath;  // read-only once made
  std::atomic<std::size_t> _next{0};
  std::atomic<bool> _stop{false};
  std::vector<std::thread> _workers;
};

}  // namespace Engine::detail
