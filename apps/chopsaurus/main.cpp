// chopsaurus: play the game (in a window, or headless) or validate content.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "apps/chopsaurus/Client.h"
#include "engine/Content/Validate.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Store/SavePath.h"
#include "engine/Store/StoreError.h"
#include "game/Infrastructure/Session/GameSession.h"

namespace {

std::filesystem::path DefaultContentRoot() {
  if (const char* env = std::getenv("CHOPSAURUS_CONTENT"); env && *env) return env;
  return std::filesystem::path(CHOPSAURUS_SOURCE_DIR) / "content";
}

int ValidateCommand(const std::filesystem::path& content) {
  auto errors = Engine::ValidateContent(content);
  for (auto& e : errors) std::cerr << e.ToString() << "\n";
  if (!errors.empty()) {
    std::cerr << errors.size() << " content fault(s) in " << content.string() << "\n";
    return 1;
  }
  std::cout << "content ok: " << content.string() << "\n";
  return 0;
}

struct PlayArgs {
  bool headless = false;
  std::optional<float> seconds;
  std::optional<int> frames;
  std::uint64_t seed = 0;
  std::string save;
  std::string content;
  std::string logLevel = "info";
  std::string level;
  bool autoGather = false;
  Client::ClientArgs client;
};

int PlayCommand(const PlayArgs& args) {
  Engine::LogLevel level;
  if (!Engine::Log::ParseLevel(args.logLevel, level)) {
    std::cerr << "unknown log level: " << args.logLevel << " (debug, info, warning, error)\n";
    return 2;
  }
  Engine::Log::SetLevel(level);

  const std::filesystem::path savePath =
      args.save.empty() ? Engine::DefaultSavePath() : std::filesystem::path(args.save);
  std::error_code ec;
  if (!savePath.parent_path().empty()) std::filesystem::create_directories(savePath.parent_path(), ec);
  Engine::Log::AddFileSink((savePath.parent_path() / "chopsaurus.log").string());

  Infrastructure::SessionOptions options;
  options.contentRoot = args.content.empty() ? DefaultContentRoot() : std::filesystem::path(args.content);
  options.savePath = savePath;
  options.seed = args.seed;
  options.firstLevelOverride = args.level;
  options.autoGather = args.autoGather;
  Engine::Random::SeedGlobal(args.seed);

  Client::ClientArgs clientArgs = args.client;
  clientArgs.headless = args.headless;
  Client::ClientLoop client(clientArgs);
  std::string error;
  if (!client.Prepare(options, !args.save.empty(), error)) {
    std::cerr << error << "\n";
    return 2;
  }
  try {
    Infrastructure::GameSession session(options);
    if (!client.OpenWindow(error)) {
      std::cerr << error << "\n";
      return 2;
    }
    session.Start();
    const int code = client.Run(session.world(), args.frames, args.seconds);
    std::cout << session.Summary() << std::endl;
    return code;
  } catch (const Infrastructure::ContentFaults& faults) {
    for (auto& f : faults.faults) std::cerr << f << "\n";
    std::cerr << "the game cannot start: " << faults.faults.size() << " content fault(s)\n";
    return 1;
  } catch (const Engine::StoreError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Chopsaurus: chop, mine, fight and build"};
  app.require_subcommand(1);

  PlayArgs play;
  auto* playCmd = app.add_subcommand("play", "Run the game");
  playCmd->add_flag("--headless", play.headless, "Run without a window");
  auto* secondsOpt = playCmd->add_option("--seconds", play.seconds, "Stop after this much game time");
  playCmd->add_option("--frames", play.frames, "Stop after this many frames")->excludes(secondsOpt);
  playCmd->add_option("--seed", play.seed, "Seed of the engine-wide random generator");
  playCmd->add_option("--save", play.save, "Save file (default: $XDG_DATA_HOME/chopsaurus/save.sqlite3)");
  playCmd->add_option("--content", play.content, "Content folder");
  playCmd->add_option("--log-level", play.logLevel, "debug, info, warning or error");
  playCmd->add_option("--level", play.level, "Level data asset to load first (e.g. Data/Levels/SandboxForest)");
  playCmd->add_flag("--autogather", play.autoGather, "Switch automatic gathering on once the level is loaded");
  Client::AddClientOptions(*playCmd, play.client);

  std::string validateContent;
  auto* validateCmd = app.add_subcommand("validate-content", "Check every content file and list every fault");
  validateCmd->add_option("--content", validateContent, "Content folder");

  CLI11_PARSE(app, argc, argv);
  if (*playCmd) return PlayCommand(play);
  if (*validateCmd)
    return ValidateCommand(validateContent.empty() ? DefaultContentRoot() : std::filesystem::path(validateContent));
  return 0;
}
