#pragma once
// The play options that make a run check itself: --autoplay (the game plays itself through the
// joystick), --report FILE (a JSON record of the run, written at its end) and --ads OUTCOME (how
// every advertisement of the local mediation ends).
#include <memory>
#include <string>

namespace CLI {
class App;
}
namespace Infrastructure {
class GameSession;
}
namespace Autoplay {
class RunReport;
}

struct RunOptions {
  bool autoplay = false;
  std::string report;
  std::string ads;  // empty: the content's setting
};

void AddRunOptions(CLI::App& play, RunOptions& options);

// Attaches what the options ask for to a started session and finishes it after the run.
class RunExtras {
public:
  RunExtras(Infrastructure::GameSession& session, const RunOptions& options);
  ~RunExtras();
  // Writes the report when one was asked for; false when it could not be written.
  [[nodiscard]] bool Finish();

private:
  const RunOptions& _options;
  std::unique_ptr<Autoplay::RunReport> _report;
};
