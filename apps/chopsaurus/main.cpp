// chopsaurus: play the game (in a window, or headless) or validate content.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "apps/chopsaurus/Client.h"
#include "apps/chopsaurus/FormulaCommand.h"
#include "apps/chopsaurus/PlayOptions.h"
#include "apps/chopsaurus/RunOptions.h"
#include "engine/Content/Validate.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Store/SQLitePrefsStore.h"
#include "engine/Store/SavePath.h"
#include "engine/Store/StoreError.h"
#include "game/Infrastructure/Session/GameSession.h"

namespace {

std::filesystem::path DefaultContentRoot() {
  // A variable that is set but empty counts as unset, and the content folder of the source tree
  // named at build time is used.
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

// The optionals tell "not given" from a real value: seed 0 is a valid seed, and without a count
// the client picks its own stopping rule.
struct PlayArgs {
  bool headless = false;
  std::optional<float> seconds;
  std::optional<int> frames;
  std::optional<std::uint64_t> seed;  // absent: the session seeds from the clock
  std::string save;
  std::string content;
  std::string logLevel = "info";
  std::string level;
  bool autoGather = false;
  RunOptions run;
  Client::ClientArgs client;
};

// Sets up the log, save folder, client and session in that order, then runs the game. Exit codes:
// 2 for a bad log level, a save problem or a client that cannot be set up, 1 for content faults or
// a failed screenshot, 3 for an unwritten report or an unexpected error.
int PlayCommand(const PlayArgs& args) {
  Engine::LogLevel level;
  if (!Engine::Log::ParseLevel(args.logLevel, level)) {
    std::cerr << "unknown log level: " << args.logLevel << " (debug, info, warning, error)\n";
    return 2;
  }
  Engine::Log::SetLevel(level);

  const std::filesystem::path savePath =
      args.save.empty() ? Engine::DefaultSavePath() : std::filesystem::path(args.save);
  try {
    Engine::SQLitePrefsStore::Check(savePath);  // a refused save gets nothing beside it, not even the log
  } catch (const Engine::StoreError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  std::error_code ec;
  // A bare file name has no parent folder, so nothing is created and the log goes to the current
  // directory.
  if (!savePath.parent_path().empty()) std::filesystem::create_directories(savePath.parent_path(), ec);
  Engine::Log::AddFileSink((savePath.parent_path() / "chopsaurus.log").string());

  Infrastructure::SessionOptions options;
  options.contentRoot = args.content.empty() ? DefaultContentRoot() : std::filesystem::path(args.content);
  options.savePath = savePath;
  options.seed = args.seed;
  options.firstLevelOverride = args.level;
  options.autoGather = args.autoGather;
  options.leaveContentToExit = true;

  // Copied because `args` is const and the headless flag is parsed into PlayArgs, not into the
  // client's options.
  Client::ClientArgs clientArgs = args.client;
  clientArgs.headless = args.headless;
  Client::ClientLoop client(clientArgs);
  std::string error;
  // Must run before the session is built, since a replay replaces the seed, level and gathering in
  // `options`. The second argument says whether --save was given; without it a replay drops the
  // default save path set above.
  if (!client.Prepare(options, !args.save.empty(), error)) {
    std::cerr << error << "\n";
    return 2;
  }
  try {
    // Built before the window opens, so content faults are reported without a window appearing.
    Infrastructure::GameSession session(options);
    if (!client.OpenWindow(error)) {
      std::cerr << error << "\n";
      return 2;
    }
    session.Start();
    // Declared after the session, so it is destroyed first and the session it refers to is still
    // alive.
    RunExtras extras(session, args.run);
    const int code = client.Run(session.world(), args.frames, args.seconds);
    std::cout << session.Summary() << std::endl;
    // Called even when the run returned a failure, so the report is still written.
    const bool extrasWritten = extras.Finish();
    // The run's own code wins: if the screenshot and the report both fail, the result is 1, not 3.
    return code != 0 ? code : (extrasWritten ? 0 : 3);
  } catch (const Infrastructure::ContentFaults& faults) {
    for (auto& f : faults.faults) std::cerr << f << "\n";
    std::cerr << "the game cannot start: " << faults.faults.size() << " content fault(s)\n";
    return 1;
  } catch (const Engine::StoreError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "the game stopped on an unexpected error: " << e.what() << "\n";
    return 3;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Chopsaurus: chop, mine, fight and build"};
  // Exactly one subcommand is needed; giving none is a parse error and exits with 2.
  app.require_subcommand(1);

  PlayArgs play;
  auto* playCmd = app.add_subcommand("play", "Run the game");
  playCmd->add_flag("--headless", play.headless, "Run without a window");
  // Kept so that --frames can exclude it, leaving a single stopping rule.
  auto* secondsOpt = playCmd->add_option("--seconds", play.seconds, "Stop after this much game time")
                         ->check(Chopsaurus::GameSeconds());
  playCmd->add_option("--frames", play.frames, "Stop after this many frames")
      ->check(Chopsaurus::FrameCount())
      ->excludes(secondsOpt);
  playCmd->add_option("--seed", play.seed, "Seed of the engine-wide random generator")->check(Chopsaurus::SeedValue());
  playCmd->add_option("--save", play.save, "Save file (default: $XDG_DATA_HOME/chopsaurus/save.sqlite3)");
  playCmd->add_option("--content", play.content, "Content folder");
  playCmd->add_option("--log-level", play.logLevel, "debug, info, warning or error");
  playCmd->add_option("--level", play.level, "Level data asset to load first (e.g. Data/Levels/SandboxForest)");
  playCmd->add_flag("--autogather", play.autoGather, "Switch automatic gathering on once the level is loaded");
  AddRunOptions(*playCmd, play.run);
  Client::AddClientOptions(*playCmd, play.client);

  // Separate from the play command's content folder, so each subcommand has its own --content.
  std::string validateContent;
  auto* validateCmd = app.add_subcommand("validate-content", "Check every content file and list every fault");
  validateCmd->add_option("--content", validateContent, "Content folder");

  Chopsaurus::FormulaCommand formula;
  Chopsaurus::AddFormulaCommand(app, formula);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help is a ParseError too (exit 0); every command-line fault exits 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  // A subcommand converts to true when it was given on the command line, so just one of these
  // branches is taken.
  if (*playCmd) return PlayCommand(play);
  if (*formula.command) return formula.Run(std::cout, std::cerr);
  if (*validateCmd)
    return ValidateCommand(validateContent.empty() ? DefaultContentRoot() : std::filesystem::path(validateContent));
  return 0;
}
