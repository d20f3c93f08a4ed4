#pragma once
// Shared by the store tests: a private temp folder per test, a byte-level picture of a folder
// (to prove a refused save was left alone), and the table of values every store must keep exactly.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace StoreTest {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempFolder {
public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "chopsaurus-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // Give back permissions a test took away, or removal fails for non-root users.
    for (auto it = fs::recursive_directory_iterator(_path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const fs::path& Path() const noexcept { return _path; }
  [[nodiscard]] fs::path operator/(const fs::path& name) const { return _path / name; }

private:
  fs::path _path;
};

inline std::optional<std::string> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Everything under a folder: each entry's type, size, modification time and bytes (when readable).
struct EntryPicture {
  fs::file_type type;
  std::uintmax_t size = 0;
  fs::file_time_type modified;
  std::optional<std::string> bytes;
  bool operator==(const EntryPicture&) const = default;
};
using FolderPicture = std::map<std::string, EntryPicture>;

inline FolderPicture Picture(const fs::path& folder) {
  FolderPicture picture;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    EntryPicture item{entry.symlink_status().type(), 0, fs::last_write_time(entry.path()), std::nullopt};
    if (entry.is_regular_file()) {
      item.size = entry.file_size();
      item.bytes = ReadBytes(entry.path());
    }
    picture[fs::relative(entry.path(), folder).string()] = item;
  }
  return picture;
}

// Values chosen to catch lossy storage: extremes, signed zero, denormals, and strings that look
// like numbers (a column with numeric affinity would turn "0012" into 12).
inline const std::vector<int>& IntSamples() {
  static const std::vector<int> samples = {
      0, 1, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  return samples;
}

inline const std::vector<float>& FloatSamples() {
  static const std::vector<float> samples = {0.0f,
                                             -0.0f,
                                             0.1f,
                                             -1.5f,
                                             3.14159274f,
                                             std::numeric_limits<float>::denorm_min(),
                                             std::numeric_limits<float>::min(),
                                             std::numeric_limits<float>::max(),
                                             std::numeric_limits<float>::lowest(),
                                             std::numeric_limits<float>::infinity(),
                                             -std::numeric_limits<float>::infinity()};
  return samples;
}

inline const std::vector<std::string>& StringSamples() {
  using namespace std::string_literals;
  static const std::vector<std::string> samples = {"",
                                                   "hello",
                                                   "0012",
                                                   "1e3",
                                                   " 42",
                                                   "3.0",
                                                   "-0",
                                                   "NULL",
                                                   "it's \"quoted\"; DROP TABLE prefs;",
                                                   "Harbinvale \xC3\xA9tage \xF0\x9F\xA6\x96",
                                                   "a\0b"s,
                                                   std::string(200, 'x'),
                                                   std::string(100000, 'y')};
  return samples;
}

}  // namespace StoreTest
