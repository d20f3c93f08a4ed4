/*
 * Makes a uniquely named directory on construction, fills it on request and deletes it with the
 * object.
 */
#include "tests/support/TempContent.h"

#include <fstream>
#include <stdexcept>

#include <stdlib.h>

#include "engine/Content/AssetDatabase.h"

namespace TestSupport {

TempContent::TempContent() {
  std::string pattern = (std::filesystem::temp_directory_path() / "chopsaurus-content-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so `pattern` holds the real path only after this call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  _root = pattern;
}

TempContent::~TempContent() {
  // With an error code remove_all reports a filesystem error instead of throwing, which would
  // terminate the program from a destructor.
  std::error_code ec;
  std::filesystem::remove_all(_root, ec);
}

void TempContent::Write(const std::string& file, const std::string& text) const {
  const auto path = _root / file;
  // ofstream makes no folders, so "Scenes/Main.json" needs "Scenes" first.
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the text can be read back once
  // Write returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void TempContent::WriteStartupScenes() const {
  Write("Settings/BuildScenes.json", R"({ "$buildScenes": ["Scenes/Preloader", "Scenes/Main"] })");
  Write("Scenes/Preloader.json", R"({ "$scene": true, "objects": [] })");
  Write("Scenes/Main.json", R"({ "$scene": true, "objects": [] })");
}

void TempContent::WriteBuildScenes() const {
  Write("Settings/BuildScenes.json", R"({ "$buildScenes": ["Scenes/Preloader", "Scenes/Main"] })");
  Write("Scenes/Preloader.json", R"({ "$scene": true, "objects": [] })");
  Write("Scenes/Main.json", R"({ "$scene": true, "objects": [] })");
}

std::string Faults(const Engine::AssetDatabase& db) {
  std::string text;
  for (const auto& e : db.Errors()) text += e.ToString() + "\n";
  return text;
}

}  // namespace TestSupport
