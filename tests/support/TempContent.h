#pragma once
// A content folder of a test's own, written file by file and removed afterwards.
#include <filesystem>
#include <map>
#include <string>

namespace Engine {
class AssetDatabase;
}

namespace TestSupport {

class TempContent {
public:
  TempContent();
  ~TempContent();
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // Writes `text` to `file` (relative to the root; folders are made as needed).
  void Write(const std::string& file, const std::string& text) const;
  void Write(const std::map<std::string, std::string>& files) const {
    for (const auto& [file, text] : files) Write(file, text);
  }
  // The build scene list the game's start-up needs (a preloader and a main scene, both empty), so
  // that a fixture's validation shows only its own faults.
  void WriteStartupScenes() const;
  // The two empty build scenes and their list, for fixtures validated as a whole content folder
  // (validation asks for the scenes the game starts with).
  void WriteBuildScenes() const;
  [[nodiscard]] const std::filesystem::path& root() const noexcept { return _root; }

private:
  std::filesystem::path _root;
};

// Every fault a database has collected, one per line, for assertion messages.
[[nodiscard]] std::string Faults(const Engine::AssetDatabase& db);

}  // namespace TestSupport
