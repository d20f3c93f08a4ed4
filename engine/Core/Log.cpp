/*
 * Sends log lines through one spdlog logger to the console, to optional files and to in-memory
 * captures. The logger itself passes every level and the sinks do the filtering: console and files
 * share one output level, while captures take everything. The sinks that follow SetLevel are
 * listed in g_outputSinks, which captures stay out of. A count of live captures lets IsEnabled
 * answer for both kinds.
 */
#include "engine/Core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace Engine {

// Keeps received lines in memory. The base sink's own mutex is protected, so LogCapture's readers
// share linesMutex with sink_it_ instead.
struct LogCapture::Sink final : spdlog::sinks::base_sink<std::mutex> {
  std::vector<LogLine> lines;
  mutable std::mutex linesMutex;

protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    LogLevel level = LogLevel::Info;
    switch (msg.level) {
      case spdlog::level::trace:
      case spdlog::level::debug:
        level = LogLevel::Debug;
        break;
      case spdlog::level::warn:
        level = LogLevel::Warning;
        break;
      case spdlog::level::err:
      case spdlog::level::critical:
        level = LogLevel::Error;
        break;
      default:
        break;
    }
    std::lock_guard lock(linesMutex);
    // The payload is the message without the pattern's time and level. It is only a view into the
    // logger's data, hence the copy.
    lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}
};

namespace Log {

namespace {
// The level chosen for the console and file; captures always see everything.
spdlog::level::level_enum g_outputLevel = spdlog::level::info;
std::vector<std::shared_ptr<spdlog::sinks::sink>> g_outputSinks;
// Live LogCapture objects: while any exists, every level is worth formatting.
std::atomic<int> g_captures{0};

// The table is indexed by the enum's value, so its order must match LogLevel's: debug, info,
// warning, error.
spdlog::level::level_enum ToSpdlog(LogLevel level) noexcept {
  static constexpr spdlog::level::level_enum map[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                      spdlog::level::err};
  return map[static_cast<int>(level)];
}

void CaptureStarted() noexcept {
  // Relaxed order is enough, as the counter publishes no other data.
  g_captures.fetch_add(1, std::memory_order_relaxed);
}
void CaptureEnded() noexcept {
  g_captures.fetch_sub(1, std::memory_order_relaxed);
}
}  // namespace

bool IsEnabled(LogLevel level) noexcept {
  // With output at info and no capture, Debug is off; one live capture turns it on, although the
  // console still drops the line.
  return g_captures.load(std::memory_order_relaxed) > 0 || ToSpdlog(level) >= g_outputLevel;
}

std::shared_ptr<spdlog::logger>& Logger() {
  // Built on first use; the language makes initialisation of a local static happen once even when
  // threads race to it.
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    sink->set_level(g_outputLevel);
    g_outputSinks.push_back(sink);
    auto made = std::make_shared<spdlog::logger>("chopsaurus", sink);
    made->set_pattern("%H:%M:%S.%e [%^%l%$] %v");
    // spdlog loggers start at info, which would discard debug lines before a capture's sink could
    // see them.
    made->set_level(spdlog::level::trace);
    made->flush_on(spdlog::level::warn);
    return made;
  }();
  return logger;
}

void Debug(std::string_view message) {
  // The message goes in as an argument, not as the format string, so braces in it are printed as
  // they are.
  Logger()->debug("{}", message);
}
void Info(std::string_view message) {
  Logger()->info("{}", message);
}
void Warning(std::string_view message) {
  Logger()->warn("{}", message);
}
void Error(std::string_view message) {
  Logger()->error("{}", message);
}

// A file sink added later reads g_outputLevel itself, so SetLevel and AddFileSink can be called in
// either order.
void SetLevel(LogLevel level) {
  Logger();
  g_outputLevel = ToSpdlog(level);
  for (auto& sink : g_outputSinks) sink->set_level(g_outputLevel);
}

// Matches exact lower-case names; for any other text `out` is left untouched.
bool ParseLevel(std::string_view text, LogLevel& out) {
  if (text == "debug")
    out = LogLevel::Debug;
  else if (text == "info")
    out = LogLevel::Info;
  else if (text == "warning" || text == "warn")
    out = LogLevel::Warning;
  else if (text == "error")
    out = LogLevel::Error;
  else
    return false;
  return true;
}

bool AddFileSink(const std::string& path) {
  try {
    // False means append, so earlier contents survive. The constructor opens the file and throws
    // when it cannot, before the sink is registered anywhere.
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
    sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    sink->set_level(g_outputLevel);
    g_outputSinks.push_back(sink);
    Logger()->sinks().push_back(sink);
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    std::fprintf(stderr, "cannot open log file %s: %s\n", path.c_str(), e.what());
    return false;
  }
}

}  // namespace Log

LogCapture::LogCapture() : _sink(std::make_shared<Sink>()) {
  auto& logger = Log::Logger();
  // Captures see every line whatever the console level is.
  _sink->set_level(spdlog::level::trace);
  logger->sinks().push_back(_sink);
  Log::CaptureStarted();
}

LogCapture::~LogCapture() {
  auto& sinks = Log::Logger()->sinks();
  // Shared pointers compare by address, so other captures' sinks remain attached.
  std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(_sink));
  Log::CaptureEnded();
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(_sink->linesMutex);
  return _sink->lines;
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> texts;
  // Lines() returns a copy taken under the lock, so the loop runs without holding up logging.
  for (auto& line : Lines()) texts.push_back(line.text);
  return texts;
}

int LogCapture::Count(std::string_view text) const {
  auto lines = Lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

// Matches anywhere in a line, where Count needs the whole text: for "load a" and "load b",
// Count("load") gives 0 and this gives 2. An empty part matches every line.
int LogCapture::CountContaining(std::string_view part) const {
  auto lines = Lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const LogLine& l) { return l.text.find(part) != std::string::npos; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(_sink->linesMutex);
  _sink->lines.clear();
}

}  // namespace Engine
