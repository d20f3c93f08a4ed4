#include "engine/Content/ParseAhead.h"

#include <algorithm>
#include <cstdio>

#if defined(__linux__)
#include <sched.h>
#endif

namespace Engine::detail {
namespace fs = std::filesystem;

namespace {

// The whole file into `out`, which keeps its capacity from file to file: one read, no stream
// copies, and no large allocation per file.
bool ReadWholeContentFile(const fs::path& path, std::string& out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  out.clear();
  bool ok = true;
  char chunk[16384];
  while (true) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
    out.append(chunk, got);
    if (got < sizeof chunk) {
      ok = std::ferror(file) == 0;
      break;
    }
  }
  std::fclose(file);
  return ok;
}

// "[json.exception.parse_error.101] parse error at line 2, column 5: ..." without its prefix.
std::string JsonParseMessage(const char* what) {
  std::string text = what;
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find("] ");
    if (close != std::string::npos) text.erase(0, close + 2);
  }
  return text;
}

// Processors this process may run on (its affinity, so a pinned run counts what it was given).
unsigned UsableProcessors() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

void ParseContentFile(const fs::path& path, std::string& buffer, ParsedFile& out) {
  out.read = ReadWholeContentFile(path, buffer);
  if (!out.read) return;
  try {
    out.doc = nlohmann::json::parse(buffer.data(), buffer.data() + buffer.size(), nullptr, true, true);
  } catch (const nlohmann::json::exception& e) {
    out.parseError = JsonParseMessage(e.what());
  } catch (...) {
    out.thrown = std::current_exception();
  }
}

unsigned ParseAhead::DefaultThreads() {
  const unsigned processors = UsableProcessors();
  return processors <= 1 ? 0 : std::min(4u, processors - 1);
}

ParseAhead::ParseAhead(std::vector<std::pair<std::string, fs::path>> files, unsigned threads)
    : _jobs(std::make_unique<Job[]>(files.size())), _count(files.size()) {
  _byPath.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    _jobs[i].fullPath = std::move(files[i].second);
    _byPath.emplace(std::move(files[i].first), i);
  }
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, _count));
  _workers.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) _workers.emplace_back([this] { Work(); });
}

ParseAhead::~ParseAhead() {
  _stop.store(true, std::memory_order_relaxed);
  for (std::thread& worker : _workers) worker.join();
}

void ParseAhead::Work() {
  std::string buffer;
  while (!_stop.load(std::memory_order_relaxed)) {
    const std::size_t index = _next.fetch_add(1, std::memory_order_relaxed);
    if (index >= _count) return;
    Job& job = _jobs[index];
    int expected = kPending;
    // The main thread may have begun this one itself.
    if (!job.state.compare_exchange_strong(expected, kBusy, std::memory_order_acquire)) continue;
    ParseContentFile(job.fullPath, buffer, job.result);
    expected = kBusy;
    // The main thread may have stopped waiting and parsed it itself: this copy is not wanted.
    if (!job.state.compare_exchange_strong(expected, kDone, std::memory_order_acq_rel)) job.result = ParsedFile();
  }
}

std::optional<ParsedFile> ParseAhead::Take(std::string_view assetPath, const fs::path& fullPath, std::string& buffer) {
  const auto it = _byPath.find(assetPath);
  if (it == _byPath.end()) return std::nullopt;
  Job& job = _jobs[it->second];
  if (job.fullPath != fullPath) return std::nullopt;
  // Not begun, or begun by a worker that may have been put aside by the scheduler: parsing it
  // here costs no more than it did before parsing ahead, where waiting could cost much more.
  int expected = kPending;
  if (job.state.compare_exchange_strong(expected, kTaken, std::memory_order_acq_rel) ||
      (expected == kBusy && job.state.compare_exchange_strong(expected, kTaken, std::memory_order_acq_rel))) {
    ParsedFile here;
    ParseContentFile(fullPath, buffer, here);
    return here;
  }
  if (expected != kDone) return std::nullopt;
  job.state.store(kTaken, std::memory_order_relaxed);
  return std::move(job.result);
}

}  // namespace Engine::detail
