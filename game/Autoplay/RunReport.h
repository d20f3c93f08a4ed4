#pragma once
// The record of one run, written as JSON at its end: where the run stopped (and its time scale,
// 0 while something pauses the game), its amounts, tracks, flags and level entries (read from the
// save), and the milestones in the order they happened, each with its game time: `entered` and
// `cleared` (a level, with the forest's or the mountains' track level), `raised` (a track and its level), `stage` (a
// building and the stage it finished), `constructed` (a building), `blockage` (a blockage cleared), `killed` (a boss
// and its level), `ad` (an advertisement's placement, with its `outcome`), `bought` (a shop item, with the track's new
// level when it raises one).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Event.h"

namespace Infrastructure {
class GameSession;
}

namespace Autoplay {

struct Milestone {
  double t = 0.0;  // game seconds
  std::string event;
  std::string what;
  std::optional<int> level;
  std::optional<std::string> outcome;
};

class RunReport {
public:
  // Starts listening; milestones are timed by the session's world.
  explicit RunReport(Infrastructure::GameSession& session);

  [[nodiscard]] const std::vector<Milestone>& Milestones() const noexcept { return _milestones; }
  [[nodiscard]] nlohmann::ordered_json ToJson() const;
  // Writes the report; false with a message on the log when the file cannot be written.
  bool Write(const std::filesystem::path& file) const;

private:
  void Add(std::string event, std::string what, std::optional<int> level = std::nullopt);

  Infrastructure::GameSession& _session;
  std::vector<Milestone> _milestones;
  Engine::Subscription _entered;
  Engine::Subscription _cleared;
  Engine::Subscription _raised;
  Engine::Subscription _killed;
  Engine::Subscription _stage;
  Engine::Subscription _constructed;
  Engine::Subscription _blockage;
  Engine::Subscription _bought;
  Engine::Subscription _ad;
};

}  // namespace Autoplay
