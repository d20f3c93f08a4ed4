#include "apps/chopsaurus/RunOptions.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "game/Autoplay/AutoplayBot.h"
#include "game/Autoplay/RunReport.h"
#include "game/Infrastructure/Session/GameSession.h"

void AddRunOptions(CLI::App& play, RunOptions& options) {
  play.add_flag("--autoplay", options.autoplay, "Let the game play itself through the joystick");
  play.add_option("--report", options.report, "Write a JSON report of the run to this file at its end");
}

RunExtras::RunExtras(Infrastructure::GameSession& session, const RunOptions& options) : _options(options) {
  if (!options.report.empty()) _report = std::make_unique<Autoplay::RunReport>(session);
  if (options.autoplay) {
    session.world().MakeCurrent();
    Engine::GameObject* bot = Engine::GameObject::Create("Autoplay");
    Engine::DontDestroyOnLoad(bot);
    bot->AddComponent<Autoplay::AutoplayBot>();
  }
}

RunExtras::~RunExtras() = default;

bool RunExtras::Finish() {
  if (!_report) return true;
  if (_report->Write(_options.report)) return true;
  std::cerr << "the run report could not be written to " << _options.report << "\n";
  return false;
}
