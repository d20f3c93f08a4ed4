#pragma once
// The engine log. Game code "writes to the log" through these calls; tests read exact lines
// through `LogCapture`. Messages are plain sentences; callers format with fmt before calling
// when they need arguments (Log::Info(fmt::format("...", x))). Lines of play that are only worth
// it when diagnosing go through the lazy form, which formats nothing unless the line is kept:
//   Log::Debug([&] { return fmt::format("Source broken: {}", name); });
#include <concepts>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {
void Debug(std::string_view message);
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

// Whether a line of that level goes anywhere: the console and file level allows it, or a
// LogCapture is listening.
[[nodiscard]] bool IsEnabled(LogLevel level) noexcept;

// The message is made (and formatted) only when a debug line goes anywhere.
template <class MakeMessage>
requires std::invocable<MakeMessage&>
void Debug(MakeMessage&& makeMessage) {
  if (IsEnabled(LogLevel::Debug)) Debug(std::string_view(makeMessage()));
}

// The logger behind the calls above (created on first use, writing to stderr).
std::shared_ptr<spdlog::logger>& Logger();
void SetLevel(LogLevel level);
// Parses "debug", "info", "warning"/"warn", "error"; false when the text is none of them.
bool ParseLevel(std::string_view text, LogLevel& out);
// Adds a file sink (the program's chopsaurus.log); false with a message on stderr if it can't open.
bool AddFileSink(const std::string& path);
}  // namespace Log

struct LogLine {
  LogLevel level;
  std::string text;
};

// Captures every line logged while it exists (nested captures all see the lines).
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] std::vector<LogLine> Lines() const;
  [[nodiscard]] std::vector<std::string> Texts() const;
  // Number of captured lines equal to `text` (at any level).
  [[nodiscard]] int Count(std::string_view text) const;
  [[nodiscard]] bool Contains(std::string_view text) const { return Count(text) > 0; }
  // Number of captured lines containing `part`.
  [[nodiscard]] int CountContaining(std::string_view part) const;
  void Clear();

private:
  struct Sink;
  std::shared_ptr<Sink> _sink;
};

}  // namespace Engine
