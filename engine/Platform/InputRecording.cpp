/*
 * Writes input frames to a line-based text file and reads them back for replay, and hashes a
 * content tree so a recording can name the content it was made with. Open writes the header, Write
 * adds one line per frame, and Close adds the frame count. ReadRecording accepts a file only if
 * the version matches, the required header keys are there and the count agrees, so a cut-off
 * recording is reported rather than replayed in part.
 */
#include "engine/Platform/InputRecording.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include <fmt/format.h>

namespace Engine {
namespace {
constexpr std::string_view kMagic = "chopsaurus-input";

// Floats are written in their shortest exact form, so a replay steps bit-identical deltas.
std::string Num(float v) {
  char buf[32];
  // 0.1f is written as 0.1, and ParseFloat turns that back into the same float.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : "0";
}

bool ParseFloat(const std::string& s, float& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole word must be consumed, so 1.5x is refused rather than read as 1.5.
  return ec == std::errc() && end == s.data() + s.size();
}

template <class Int>
bool ParseInt(const std::string& s, Int& out, int base = 10) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

char PhaseChar(PointerPhase p) {
  switch (p) {
    case PointerPhase::Down:
      return 'd';
    case PointerPhase::Move:
      return 'm';
    case PointerPhase::Up:
      return 'u';
  }
  return 'm';
}
}  // namespace

std::uint64_t ContentHash(const std::filesystem::path& contentRoot) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(contentRoot, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directory iteration has no specified order, and the hash depends on order, so the paths are
  // sorted to give the same result for the same tree.
  std::sort(files.begin(), files.end());
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const char* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      h ^= static_cast<unsigned char>(data[i]);
      h *= 1099511628211ull;
    }
  };
  std::vector<char> buffer(1 << 16);
  for (const auto& file : files) {
    const std::string rel = std::filesystem::relative(file, contentRoot, ec).generic_string();
    // The extra byte is the string's terminating zero, which separates the name from the contents.
    // Without it, a file a holding bc and a file ab holding c would both feed in abc.
    mix(rel.data(), rel.size() + 1);
    std::ifstream in(file, std::ios::binary);
    while (in) {
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      // The last read usually falls short and fails the stream, but gcount still tells how much
      // arrived: a file of 70000 bytes is mixed as 65536 and then 4464.
      mix(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
  }
  return h;
}

bool InputRecorder::Open(const std::filesystem::path& path, const RecordingHeader& header, std::string& error) {
  _out.open(path, std::ios::out | std::ios::trunc);
  if (!_out) {
    error = "cannot write the recording " + path.string();
    return false;
  }
  _frames = 0;
  // The reader refuses a key without a value, so an empty level is written as a dash and turned
  // back when read.
  _out << kMagic << ' ' << header.formatVersion << '\n'
       << "content " << fmt::format("{:016x}", header.contentHash) << '\n'
       << "seed " << header.seed << '\n'
       << "delta " << Num(header.frameDelta) << '\n'
       << "screen " << header.screen.x << ' ' << header.screen.y << '\n'
       << "level " << (header.level.empty() ? "-" : header.level) << '\n'
       << "autogather " << (header.autoGather ? 1 : 0) << '\n';
  return true;
}

void InputRecorder::Write(const InputFrame& frame) {
  if (!_out.is_open()) return;
  // The pointer count comes before the events so the reader knows how many groups of four words
  // follow. A frame of 0.016 s with one press at (10, 20) reads: f 0.016 0 0 0 0 0 1 d 0 10 20.
  _out << "f " << Num(frame.delta) << ' ' << frame.screen.x << ' ' << frame.screen.y << ' ' << Num(frame.axes.x) << ' '
       << Num(frame.axes.y) << ' ' << (frame.togglePause ? 1 : 0) << ' ' << frame.pointers.size();
  for (const PointerInput& p : frame.pointers)
    _out << ' ' << PhaseChar(p.phase) << ' ' << p.pointerId << ' ' << Num(p.position.x) << ' ' << Num(p.position.y);
  _out << '\n';
  ++_frames;
}

void InputRecorder::Close() {
  // Makes a second Close harmless, so the destructor can call it after an explicit one without
  // adding another end line.
  if (!_out.is_open()) return;
  _out << "end " << _frames << '\n';
  _out.close();
}

InputRecorder::~InputRecorder() {
  Close();
}

std::optional<Recording> ReadRecording(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the recording " + path.string();
    return std::nullopt;
  }
  Recording rec;
  std::string line;
  int lineNo = 0;
  bool reading = true;
  // Sets the error and returns nullopt, so each check can return its result directly. getline sets
  // eof on a line only when no newline ended it, which is how a cut line is told from a malformed
  // one.
  auto fail = [&](const std::string& why) {
    // A last line without its newline was cut off while being written.
    if (reading && in.eof() && rec.header.formatVersion == RecordingHeader::kFormatVersion && lineNo > 1)
      error = fmt::format("recording {} is truncated: line {} is cut short", path.string(), lineNo);
    else
      error = fmt::format("recording {} line {}: {}", path.string(), lineNo, why);
    return std::nullopt;
  };
  auto next = [&](std::istringstream& words, std::string& word) { return static_cast<bool>(words >> word); };

  // Header: the magic line, then key-value lines until the first frame.
  std::vector<std::string> keysSeen;
  bool ended = false;
  std::int64_t endCount = -1;
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream words(line);
    std::string key, value;
    // Blank lines are skipped but still counted, so the line numbers in errors match the file.
    if (!next(words, key)) continue;
    if (lineNo == 1) {
      if (key != kMagic) return fail("not an input recording");
      if (!next(words, value) || !ParseInt(value, rec.header.formatVersion)) return fail("no format version");
      if (rec.header.formatVersion != RecordingHeader::kFormatVersion)
        return fail(fmt::format("format version {} (this game reads version {})", rec.header.formatVersion,
                                RecordingHeader::kFormatVersion));
      continue;
    }
    if (ended) return fail("data after the end line");
    if (key == "f") {
      InputFrame frame;
      std::string d, sw, sh, ax, ay, pause, count;
      std::size_t n = 0;
      // Words are read as strings and then parsed in full, so a half-written number fails. A
      // screen of 0 is allowed here, meaning unchanged, though the header's must be positive; a
      // negative pointer count fails because n is unsigned.
      if (!next(words, d) || !next(words, sw) || !next(words, sh) || !ParseInt(sw, frame.screen.x) ||
          !ParseInt(sh, frame.screen.y) || frame.screen.x < 0 || frame.screen.y < 0 || !next(words, ax) ||
          !next(words, ay) || !next(words, pause) || !next(words, count) || !ParseFloat(d, frame.delta) ||
          !ParseFloat(ax, frame.axes.x) || !ParseFloat(ay, frame.axes.y) || !ParseInt(count, n) ||
          (pause != "0" && pause != "1"))
        return fail("malformed frame");
      // Written as a negated range so that NaN, which ParseFloat accepts, is refused as well.
      if (!(frame.delta >= 0.0f && frame.delta <= 1.0f)) return fail("frame delta out of range");
      frame.togglePause = pause == "1";
      for (std::size_t i = 0; i < n; ++i) {
        std::string phase, id, x, y;
        PointerInput p;
        // A count larger than the events on the line runs out of words here and fails.
        if (!next(words, phase) || !next(words, id) || !next(words, x) || !next(words, y) ||
            !ParseInt(id, p.pointerId) || !ParseFloat(x, p.position.x) || !ParseFloat(y, p.position.y))
          return fail("malformed pointer event");
        if (phase == "d")
          p.phase = PointerPhase::Down;
        else if (phase == "m")
          p.phase = PointerPhase::Move;
        else if (phase == "u")
          p.phase = PointerPhase::Up;
        else
          return fail("unknown pointer phase '" + phase + "'");
        frame.pointers.push_back(p);
      }
      rec.frames.push_back(std::move(frame));
      continue;
    }
    if (key == "end") {
      if (!next(words, value) || !ParseInt(value, endCount)) return fail("malformed end line");
      ended = true;
      continue;
    }
    // Header keys may come in any order, but only before the first frame.
    if (!rec.frames.empty()) return fail("header line '" + key + "' after the first frame");
    if (!next(words, value)) return fail("no value for '" + key + "'");
    bool ok = true;
    if (key == "content")
      ok = ParseInt(value, rec.header.contentHash, 16);
    else if (key == "seed")
      ok = ParseInt(value, rec.header.seed);
    else if (key == "delta")
      ok = ParseFloat(value, rec.header.frameDelta);
    else if (key == "screen") {
      std::string h;
      ok = ParseInt(value, rec.header.screen.x) && next(words, h) && ParseInt(h, rec.header.screen.y) &&
           rec.header.screen.x > 0 && rec.header.screen.y > 0;
    } else if (key == "level")
      rec.header.level = value == "-" ? "" : value;
    else if (key == "autogather")
      rec.header.autoGather = value == "1";
    else
      return fail("unknown header line '" + key + "'");
    if (!ok) return fail("bad value for '" + key + "'");
    keysSeen.push_back(key);
  }
  // The loop ends with eof set even for a complete file. Clearing this flag keeps fail from
  // describing the errors below as a cut last line.
  reading = false;
  if (lineNo == 0) return fail("empty file");
  // Only these four keys are required; without a level or autogather line the header keeps its
  // defaults.
  for (const char* key : {"content", "seed", "delta", "screen"})
    if (std::find(keysSeen.begin(), keysSeen.end(), key) == keysSeen.end())
      return fail(std::string("header has no '") + key + "' (truncated?)");
  // Catches a file cut exactly between two lines, where each line that remains is well formed.
  if (!ended) return fail(fmt::format("truncated: no end line after {} frame(s)", rec.frames.size()));
  // Catches frame lines lost or added before the end line: with an end count of 100 and 98 frames
  // read, the recording is refused.
  if (endCount != static_cast<std::int64_t>(rec.frames.size()))
    return fail(fmt::format("truncated: {} frame(s) of {}", rec.frames.size(), endCount));
  return rec;
}

}  // namespace Engine
