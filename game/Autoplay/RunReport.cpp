/*
 * Collects timed milestones from game events and joins them with the current state of the session
 * and the save in one JSON report. The constructor subscribes to the events, and its handlers
 * append through Add, which stamps the game time. ToJson reads that list, the session, the load
 * service and the prefs afresh at each call, and Write sends the result to a file. The handlers
 * capture `this` and the session is held by reference, so the report must stay at one address
 * while subscribed and the session must outlive its use.
 */
#include "game/Autoplay/RunReport.h"

#include <fstream>

#include "engine/Core/EnumNames.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Store/Prefs.h"
#include "engine/Store/PrefsStore.h"
#include "game/Common/GameEvents/ProgressEvents.h"
#include "game/Gameplay/Gathering/Resources.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Levels/WorldProgress.h"
#include "game/Harbinvale/MyAds/MyAdsManager.h"
#include "game/Infrastructure/PlayerProgress/ILoadSaveSerice.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/Session/GameSession.h"

namespace Autoplay {
namespace {

using Common::ConstantsAndEnums::LevelName;

// The order here is the order of the `level_entries` keys in the report; a level missing from this
// list has no entry there.
constexpr LevelName kLevels[] = {LevelName::Hub,
                                 LevelName::ForestTutorial,
                                 LevelName::Forest,
                                 LevelName::MountainsTutorial,
                                 LevelName::Mountains,
                                 LevelName::TRexIsland,
                                 LevelName::BattleZoneTutorial,
                                 LevelName::BattleZone,
                                 LevelName::Choice};

// Looked up at each use and not kept; ToJson handles a null result.
Infrastructure::PlayerProgress::ILoadSaveSerice* LoadService() {
  return Infrastructure::Services::ServiceContext::TryGet<Infrastructure::PlayerProgress::ILoadSaveSerice>();
}

}  // namespace

RunReport::RunReport(Infrastructure::GameSession& session) : _session(session) {
  _entered = Gameplay::Levels::Level::OnLevelLoaded.Subscribe(
      [this](LevelName name) { Add("entered", Engine::EnumToString(name)); });
  // A generated location's clear carries the level of its track it was cleared at.
  _cleared = Gameplay::Levels::WorldProgress::OnLevelCleared.Subscribe([this](LevelName name) {
    std::optional<int> level;
    // Other levels leave the optional empty, so their milestone has no `level` key. The track is
    // read as the event arrives, so a later raise does not alter the entry.
    if (name == LevelName::Forest || name == LevelName::Mountains)
      level = Gameplay::Levels::WorldProgress::Get().UpgradeLevel(
          name == LevelName::Forest ? Common::ConstantsAndEnums::LevelType::Forest
                                    : Common::ConstantsAndEnums::LevelType::Mountains);
    Add("cleared", Engine::EnumToString(name), level);
  });
  _stage = Common::GameEvents::ProgressEvents::StageFinished.Subscribe(
      [this](Common::ConstantsAndEnums::Enums::BuildingType type, int stage) {
        Add("stage", Engine::EnumToString(type), stage);
      });
  _constructed = Common::GameEvents::ProgressEvents::BuildingFactChanged.Subscribe(
      [this](Common::ConstantsAndEnums::Enums::BuildingType type, bool constructed, bool value) {
        // The event also reports other facts and facts being withdrawn: (true, false) and (false,
        // true) are both dropped here.
        if (constructed && value) Add("constructed", Engine::EnumToString(type));
      });
  // A cleared blockage by its flag, or by the structure where no flag names it (the mountains').
  _blockage = Common::GameEvents::ProgressEvents::BlockageRemoved.Subscribe(
      [this](Common::ConstantsAndEnums::Enums::BuildingType site, Common::ConstantsAndEnums::Enums::BlockageType type) {
        Add("blockage", type == Common::ConstantsAndEnums::Enums::BlockageType::None ? Engine::EnumToString(site)
                                                                                     : Engine::EnumToString(type));
      });
  _killed = Common::GameEvents::ProgressEvents::BossKilled.Subscribe(
      [this](const char* what, int level) { Add("killed", what, level); });
  _bought = Common::GameEvents::ProgressEvents::ItemBought.Subscribe([this](std::string_view item, int level) {
    // A negative level means that the item raised no track: -1 leaves the `level` key out, while 0
    // is kept.
    Add("bought", std::string(item), level >= 0 ? std::optional<int>(level) : std::nullopt);
  });
  _ad = Harbinvale::MyAds::MyAdsManager::OnAdFinished.Subscribe(
      [this](std::string_view placement, std::string_view outcome) {
        Add("ad", std::string(placement));
        // Add takes no outcome, so it is set on the entry just appended; this must directly follow
        // Add, or back() would be another milestone.
        _milestones.back().outcome = std::string(outcome);
      });
  _raised = Common::GameEvents::ProgressEvents::LevelRaised.Subscribe(
      [this](Common::ConstantsAndEnums::LevelType type, int level) {
        Add("raised", Engine::EnumToString(type), level);
      });
}

void RunReport::Add(std::string event, std::string what, std::optional<int> level) {
  // Entries are appended as events arrive, which keeps the list in the order they happened.
  _milestones.push_back({_session.world().time().time, std::move(event), std::move(what), level, std::nullopt});
}

nlohmann::ordered_json RunReport::ToJson() const {
  using Gameplay::Gathering::Resources;
  // The ordered type writes keys in the order they are first assigned, so moving a block below
  // moves it in the file.
  nlohmann::ordered_json report;
  report["level"] = _session.CurrentLevelName();
  report["frames"] = _session.world().time().frameCount;
  report["game_time"] = _session.world().time().time;
  report["time_scale"] = _session.world().time().timeScale;

  const Resources amounts = _session.CurrentResources();
  nlohmann::ordered_json resources = nlohmann::ordered_json::object();
  // One index gives both the name and the amount, so GetPickupType and the amounts must number the
  // kinds alike. Kinds at zero are written too.
  for (int i = 0; i < Resources::Lenght; ++i) resources[Engine::EnumToString(Resources::GetPickupType(i))] = amounts[i];
  report["resources"] = resources;
  const auto [hp, maxHp] = _session.PlayerHp();
  report["hp"] = {{"current", hp}, {"max", maxHp}};

  // Tracks and flags as saved, so that the report and the save agree.
  nlohmann::ordered_json tracks = nlohmann::ordered_json::object();
  nlohmann::ordered_json flags = nlohmann::ordered_json::array();
  // Without a load service the report still has both keys, as an empty object and an empty array.
  if (auto* load = LoadService()) {
    const Gameplay::Shop::UpgradeLevels levels = load->LoadUpgradeLevels();
    Gameplay::Shop::UpgradeLevels::VisitFields([&](const char* name, auto member) { tracks[name] = levels.*member; });
    const Gameplay::Tutorial::WorldTriggers triggers = load->LoadWorldTriggers();
    Gameplay::Tutorial::WorldTriggers::VisitFields([&](const char* name, auto member) {
      // Only the names of set flags are listed; an absent name means false.
      if (triggers.*member) flags.push_back(name);
    });
  }
  report["upgrade_levels"] = tracks;
  report["world_triggers"] = flags;

  nlohmann::ordered_json entries = nlohmann::ordered_json::object();
  // A level with no stored counter is reported as 0.
  for (LevelName name : kLevels)
    entries[Engine::EnumToString(name)] =
        Engine::Prefs::Store().GetInt(Gameplay::Levels::Level::EnterCounterKey(name), 0);
  report["level_entries"] = entries;

  nlohmann::ordered_json milestones = nlohmann::ordered_json::array();
  for (const Milestone& m : _milestones) {
    nlohmann::ordered_json entry = {{"t", m.t}, {"event", m.event}, {"what", m.what}};
    // Presence is tested, not the value: a level of 0 is written, and an empty optional leaves the
    // key out instead of giving null.
    if (m.level) entry["level"] = *m.level;
    if (m.outcome) entry["outcome"] = *m.outcome;
    milestones.push_back(std::move(entry));
  }
  report["milestones"] = milestones;
  return report;
}

bool RunReport::Write(const std::filesystem::path& file) const {
  // Replaces an earlier report at this path. The stream does not create missing folders, so
  // opening fails there.
  std::ofstream out(file, std::ios::trunc);
  // The JSON is built only once the file is open; a failed open goes straight to the error branch.
  if (out) out << ToJson().dump(4) << "\n";
  if (!out) {
    Engine::Log::Error("The run report cannot be written to " + file.string());
    return false;
  }
  return true;
}

}  // namespace Autoplay
