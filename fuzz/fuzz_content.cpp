// libFuzzer target for the content loader: the input is one JSON file, written as
// GlobalConfigs/Fuzz.json in a content folder of its own (so it may also be the game's catalogue),
// then loaded through the asset database with every check the game registers.
//
// Whatever the text, validation must not throw or crash, and every fault it lists must name its
// file and say what is wrong.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Content/Validate.h"
#include "engine/Core/Log.h"

namespace {

const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "chopsaurus-fuzz-content-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::filesystem::create_directories(std::filesystem::path(pattern) / "GlobalConfigs");
    return std::filesystem::path(pattern);
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Broken content logs as it loads; thousands of lines a second would only slow the search.
  Engine::Log::Logger()->set_level(spdlog::level::off);
  (void)Root();
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(Root(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(Root() / "GlobalConfigs" / "Fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  for (const Engine::ContentError& fault : Engine::ValidateContent(Root())) {
    if (fault.file.empty() || fault.message.empty()) {
      std::fprintf(stderr, "content fault without a file or a message: %s\n", fault.ToString().c_str());
      std::abort();
    }
  }
  return 0;
}
