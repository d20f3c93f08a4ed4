/*
 * Adds the self-checking extras to a run: a forced advertisement outcome, a report and a bot that
 * plays. RunExtras is built on a started session, stays alive while the frames run, and Finish
 * writes the report afterwards. It keeps a reference to the options, so they must outlive it.
 */
#include "apps/chopsaurus/RunOptions.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "game/Autoplay/AutoplayBot.h"
#include "game/Autoplay/RunReport.h"
#include "game/Harbinvale/MyAds/SimulatedMediation.h"
#include "game/Infrastructure/Session/GameSession.h"

void AddRunOptions(CLI::App& play, RunOptions& options) {
  play.add_flag("--autoplay", options.autoplay, "Let the game play itself through the joystick");
  play.add_option("--report", options.report, "Write a JSON report of the run to this file at its end");
  play.add_option("--ads", options.ads, "How every advertisement ends: complete (default), skip, fail or unavailable")
      ->check(CLI::IsMember({"complete", "skip", "fail", "unavailable"}));
}

RunExtras::RunExtras(Infrastructure::GameSession& session, const RunOptions& options) : _options(options) {
  // Read when an ad loads or shows, so setting it after the session has started is in time.
  if (!options.ads.empty())
    Harbinvale::MyAds::SimulatedMediation::SetOutcomeOverride(Harbinvale::MyAds::ParseAdOutcome(options.ads));
  // Created before the frames run and written only in Finish.
  if (!options.report.empty()) _report = std::make_unique<Autoplay::RunReport>(session);
  if (options.autoplay) {
    // Create takes no world argument, so the session's world has to be the current one first.
    session.world().MakeCurrent();
    Engine::GameObject* bot = Engine::GameObject::Create("Autoplay");
    Engine::DontDestroyOnLoad(bot);
    bot->AddComponent<Autoplay::AutoplayBot>();
  }
}

RunExtras::~RunExtras() {
  // The override is static and would otherwise carry over into a later session in the same
  // process.
  Harbinvale::MyAds::SimulatedMediation::SetOutcomeOverride(std::nullopt);
}

bool RunExtras::Finish() {
  // No report requested counts as success.
  if (!_report) return true;
  if (_report->Write(_options.report)) return true;
  std::cerr << "the run report could not be written to " << _options.report << "\n";
  return false;
}
