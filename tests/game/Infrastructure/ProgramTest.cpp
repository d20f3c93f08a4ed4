// The program as users run it: a child process of the built `chopsaurus`.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>
#include "engine/Store/SQLitePrefsStore.h"
#include "game/Infrastructure/Session/GameSession.h"
#include "tests/support/Program.h"
#include "tests/support/SaveRecords.h"

namespace {
namespace fs = std::filesystem;

struct Result {
  int exitCode;
  std::string out;  // stdout and stderr together
};

class ProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* bin = std::getenv("CHOPSAURUS_BIN");
    if (!bin || !fs::exists(bin)) GTEST_SKIP() << "CHOPSAURUS_BIN is not set (run through ctest)";
    program = bin;
    dir = fs::temp_directory_path() / ("chopsaurus-program-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  Result Run(const std::string& args) {
    const TestSupport::ProgramResult r = TestSupport::RunProgram(program, args, dir);
    return {r.exitCode, r.out + r.err};
  }
  std::string program;
  fs::path dir;
};

TEST_F(ProgramTest, HeadlessPlayPrintsTheSummaryAndUsesTheDefaultSave) {
  Result r = Run("play --headless --frames 120 --seed 3");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("summary: state=GameLoopState level=Hub frames=120 game_time=2.00"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(dir / "xdg/chopsaurus/save.sqlite3"));
  EXPECT_TRUE(fs::exists(dir / "xdg/chopsaurus/chopsaurus.log"));
}

TEST_F(ProgramTest, ASaveThatIsNotADatabaseIsRefusedAndLeftAsItWas) {
  const fs::path notes = dir / "notes.txt";
  {
    std::ofstream out(notes);
    out << "my notes, not a save\n";
  }
  Result r = Run("play --headless --frames 10 --save '" + notes.string() + "'");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find(notes.string()), std::string::npos) << r.out;
  std::ifstream in(notes);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "my notes, not a save\n");
}

TEST_F(ProgramTest, ValidateContentListsEveryFaultAndPlayRefusesTheSameContent) {
  fs::create_directories(dir / "content/Data");
  {
    std::ofstream a(dir / "content/Data/Broken.json");
    a << R"({ "$type": "NoSuchType" })";
    std::ofstream b(dir / "content/Data/Bad.json");
    b << "{ not json";
  }
  Result v = Run("validate-content --content '" + (dir / "content").string() + "'");
  EXPECT_NE(v.exitCode, 0);
  EXPECT_NE(v.out.find("Data/Broken.json"), std::string::npos) << v.out;
  EXPECT_NE(v.out.find("Data/Bad.json"), std::string::npos) << v.out;
  Result p = Run("play --headless --frames 10 --content '" + (dir / "content").string() + "'");
  EXPECT_NE(p.exitCode, 0);
  EXPECT_NE(p.out.find("Data/Broken.json"), std::string::npos) << p.out;
  EXPECT_EQ(p.out.find("summary:"), std::string::npos);
}

TEST_F(ProgramTest, ShippedContentValidates) {
  Result r = Run("validate-content");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace

// The number after `name=` in the summary line ("Wood:12" -> 12, "hp=90/100" -> 90), -1 when absent.
int SummaryNumber(const std::string& out, const std::string& name) {
  const std::size_t line = out.rfind("summary: ");
  if (line == std::string::npos) return -1;
  const std::size_t at = out.find(name, line);
  if (at == std::string::npos) return -1;
  return std::atoi(out.c_str() + at + name.size());
}

TEST_F(ProgramTest, TheSandboxForestIsGatheredAndAHurtPlayerIsStillHurtInTheNextRun) {
  const std::string save = (dir / "slice.sqlite3").string();
  Result first = Run("play --headless --level Data/Levels/SandboxForest --autogather --seconds 120 --seed 1 --save '" +
                     save + "'");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  const int wood = SummaryNumber(first.out, "Wood:");
  const int rock = SummaryNumber(first.out, "Rock:");
  const int hp = SummaryNumber(first.out, "hp=");
  EXPECT_GT(wood, 0) << first.out;
  EXPECT_GT(rock, 0) << first.out;
  EXPECT_GT(hp, 0) << first.out;
  EXPECT_LT(hp, 100) << "the raptor bit the player: " << first.out;

  // A second process on the same save: the gains and the wounds are still there.
  Result second = Run("play --headless --level Data/Levels/SandboxForest --seconds 2 --save '" + save + "'");
  ASSERT_EQ(second.exitCode, 0) << second.out;
  EXPECT_EQ(SummaryNumber(second.out, "Wood:"), wood) << second.out;
  EXPECT_EQ(SummaryNumber(second.out, "Rock:"), rock) << second.out;
  EXPECT_EQ(SummaryNumber(second.out, "hp="), hp) << second.out;
}

TEST_F(ProgramTest, ALevelThatDoesNotExistIsNamed) {
  Result r =
      Run("play --headless --frames 10 --level Data/Levels/Nowhere --save '" + (dir / "s.sqlite3").string() + "'");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("Data/Levels/Nowhere"), std::string::npos) << r.out;
}

// The 16 hex digits after "hash=" in the summary line; empty when absent.
std::string SummaryHash(const std::string& out) {
  const std::size_t line = out.rfind("summary: ");
  if (line == std::string::npos) return {};
  const std::size_t at = out.find(" hash=", line);
  if (at == std::string::npos) return {};
  return out.substr(at + 6, 16);
}

TEST_F(ProgramTest, OneSeedGivesOneRunAndTheGoldenHash) {
  auto play = [this](int seed, const std::string& saveName) {
    return Run("play --headless --level Data/Levels/SandboxForest --autogather --seconds 30 --seed " +
               std::to_string(seed) + " --save '" + (dir / saveName).string() + "'");
  };
  const Result first = play(7, "first.sqlite3");
  // The first run stamped the content it validated, so the second, beside it, loads each asset
  // only when the game asks: the two ways of loading must play the same run.
  EXPECT_TRUE(fs::exists(Infrastructure::GameSession::ContentStampPath(dir / "first.sqlite3")));
  const Result second = play(7, "second.sqlite3");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  ASSERT_EQ(second.exitCode, 0) << second.out;
  const std::string hash = SummaryHash(first.out);
  ASSERT_EQ(hash.size(), 16u) << first.out;
  EXPECT_EQ(SummaryHash(second.out), hash) << first.out << "\n" << second.out;
  // When the game's behaviour changes on purpose, this value changes: update it and say in the
  // commit message what changed and why the new run is the right one.
  EXPECT_EQ(hash, "e5089d40b0895caa") << first.out;
  // The sandbox draws pickup counts and directions: another seed is another run.
  const Result other = play(8, "other.sqlite3");
  ASSERT_EQ(other.exitCode, 0) << other.out;
  EXPECT_NE(SummaryHash(other.out), hash) << other.out;
}

TEST_F(ProgramTest, ADebugRunLogsItsClockSeedAndPlayAndThatSeedRepeatsTheRun) {
  const std::string level = "play --headless --level Data/Levels/SandboxForest --autogather --seconds 10 ";
  const Result first = Run(level + "--log-level debug --save '" + (dir / "first.sqlite3").string() + "'");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  const std::string mark = "Seed: ";
  const std::size_t at = first.out.find(mark);
  ASSERT_NE(at, std::string::npos) << first.out;
  const std::string seed = first.out.substr(at + mark.size(), first.out.find(' ', at + mark.size()) - at - mark.size());
  EXPECT_NE(first.out.find("(from the clock; --seed " + seed + " repeats this run)"), std::string::npos) << first.out;
  for (const char* event :
       {"[debug] Level loaded: Forest", "[debug] Source broken: ", "[debug] Pickup credited: Wood +"})
    EXPECT_NE(first.out.find(event), std::string::npos) << event << "\n" << first.out;
  const Result second = Run(level + "--seed " + seed + " --save '" + (dir / "second.sqlite3").string() + "'");
  ASSERT_EQ(second.exitCode, 0) << second.out;
  EXPECT_EQ(SummaryHash(second.out), SummaryHash(first.out)) << first.out << "\n" << second.out;
  EXPECT_EQ(second.out.find("[debug]"), std::string::npos) << "no debug lines at the default level: " << second.out;
}
namespace {

// The milestones of a report as "event what", checking that their game times never go back.
std::vector<std::string> Milestones(const nlohmann::json& run) {
  std::vector<std::string> seen;
  double last = -1.0;
  for (const auto& m : run["milestones"]) {
    seen.push_back(m["event"].get<std::string>() + " " + m["what"].get<std::string>());
    EXPECT_GE(m["t"].get<double>(), last) << "milestones come in the order of their game times";
    last = m["t"].get<double>();
  }
  return seen;
}

std::vector<std::string> Prefix(std::vector<std::string> all, std::size_t count) {
  all.resize(std::min(count, all.size()));
  return all;
}

// Every interstitial of the run (the level loads' "default" ones) is in the report, and the game
// stood still for exactly its length: the run's frames less the ads' seconds are its game time.
// The run ends with the game running.
void ExpectAdsPausedTheGame(const nlohmann::json& run, double adSeconds) {
  int ads = 0;
  for (const auto& m : run["milestones"]) {
    if (m["event"] != "ad") continue;
    ++ads;
    EXPECT_EQ(m["what"], "default") << m.dump();
    EXPECT_EQ(m["outcome"], "watched") << m.dump();
  }
  EXPECT_GE(ads, 1) << "the first cooldown ends before the run does: " << run.dump(2);
  EXPECT_NEAR(run["game_time"].get<double>(), run["frames"].get<double>() / 60.0 - ads * adSeconds, 0.1) << run.dump(2);
  EXPECT_EQ(run["time_scale"], 1.0);
}

TEST_F(ProgramTest, AutoplayFromANewSaveClearsTheGroveThenTheForestAndTheReportAgreesWithTheSave) {
  const fs::path save = dir / "new.sqlite3";
  const fs::path report = dir / "report.json";
  Result r = Run("play --headless --autoplay --seconds 600 --seed 5 --save '" + save.string() + "' --report '" +
                 report.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::ifstream in(report);
  const nlohmann::json run = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(run.is_object()) << "the report is JSON";

  // In order: the hub, the grove, its clear, the hub again; the home, paid from the grove's takings
  // stage by stage, and its first level bought at its counter with what is left, which unlocks the
  // forest road: its trunks are paid and cleared, then the generated forest and back, whose takings
  // pay the blacksmith that level unlocked and the home's second level.
  const std::vector<std::string> seen = Milestones(run);
  EXPECT_EQ(Prefix(seen, 19), (std::vector<std::string>{
                                  "entered Hub", "entered ForestTutorial", "cleared ForestTutorial", "entered Hub",
                                  "stage MainBuilding", "stage MainBuilding", "constructed MainBuilding", "raised Home",
                                  "bought HomeUpgrade", "stage ForestBlockage", "blockage Forest", "entered Forest",
                                  "cleared Forest", "entered Hub", "stage BlacksmithHub01", "stage BlacksmithHub01",
                                  "constructed BlacksmithHub01", "raised Home", "bought HomeUpgrade"}))
      << run.dump(2);
  for (const auto& m : run["milestones"])
    if (m["what"] == "BlacksmithHub01")
      std::printf("blacksmith: %s at %.1f s of game time\n", m["event"].get<std::string>().c_str(),
                  m["t"].get<double>());
  int homeLevel = 0;
  for (const auto& m : run["milestones"]) {
    if (m["event"] != "bought" || m["what"] != "HomeUpgrade") continue;
    EXPECT_EQ(m["level"], ++homeLevel) << "each purchase raises the home by one";
    std::printf("home level %d is bought at %.1f s of game time\n", homeLevel, m["t"].get<double>());
  }
  EXPECT_GE(homeLevel, 2) << run.dump(2);
  double last = -1.0;
  for (const auto& m : run["milestones"]) {
    EXPECT_GE(m["t"].get<double>(), last) << "milestones come in the order of their game times";
    last = m["t"].get<double>();
  }
  if (seen.size() >= 7) {
    EXPECT_EQ(run["milestones"][4]["level"], 0);
    EXPECT_EQ(run["milestones"][5]["level"], 1);
    std::printf("the home is built at %.1f s of game time\n", run["milestones"][5]["t"].get<double>());
  }
  EXPECT_EQ(run["frames"], 36000);
  ExpectAdsPausedTheGame(run, 30.0);

  // The report and the save agree: amounts, flags, entries and tracks.
  const auto saved = TestSupport::ReadSaveRecords(save);
  ASSERT_TRUE(saved.contains("PlayerResourcesNew"));
  const nlohmann::json resources = nlohmann::json::parse(saved.at("PlayerResourcesNew"))["values"];
  const char* kinds[] = {"Wood", "Rock", "Bone", "Skull", "Gem", "DinoEgg"};  // the record's order
  for (std::size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(run["resources"][kinds[i]], resources[i]) << kinds[i];
  // The sites of the home's second level take what is left: the stock goes down to zero, never below.
  for (const char* kind : kinds) EXPECT_GE(run["resources"][kind].get<int>(), 0) << kind;
  ASSERT_TRUE(saved.contains("MainBuildingStage"));
  EXPECT_EQ(saved.at("MainBuildingStage"), "2") << "the home is finished";
  ASSERT_TRUE(saved.contains("BlacksmithHub01Stage"));
  EXPECT_EQ(saved.at("BlacksmithHub01Stage"), "2") << "the blacksmith is finished";
  const nlohmann::json flags = nlohmann::json::parse(saved.at("WorldTriggers"));
  std::vector<std::string> setFlags;
  for (const auto& [name, value] : flags.items())
    if (value.get<bool>()) setFlags.push_back(name);
  // The report lists the flags in the record's order, the parsed record by name.
  auto reported = run["world_triggers"].get<std::vector<std::string>>();
  std::ranges::sort(reported);
  std::ranges::sort(setFlags);
  EXPECT_EQ(reported, setFlags);
  EXPECT_NE(std::find(setFlags.begin(), setFlags.end(), "isFakeForestClear"), setFlags.end()) << run.dump(2);
  for (const auto& [level, count] : run["level_entries"].items()) {
    const std::string key = level + "NumberOfTimesEntered";
    EXPECT_EQ(count.get<int>(), saved.contains(key) ? std::stoi(saved.at(key)) : 0) << level;
  }
  EXPECT_EQ(run["level_entries"]["ForestTutorial"], 1);
  EXPECT_GE(run["level_entries"]["Forest"], 1);
  EXPECT_EQ(run["level_entries"]["Mountains"], 0) << "the mountain gate stays shut without its blockage cleared";
  const nlohmann::json tracks =
      saved.contains("UpgradeLevels") ? nlohmann::json::parse(saved.at("UpgradeLevels")) : nlohmann::json::object();
  for (const auto& [track, level] : run["upgrade_levels"].items())
    EXPECT_EQ(level.get<int>(), tracks.contains(track) ? tracks[track].get<int>() : 0) << track;
  // The forest's layout is kept for its level 0.
  EXPECT_EQ(saved.at("ForestLevelLastGenerated"), "0");
  ASSERT_TRUE(saved.contains("ForestSeed"));

  // A second process on the same save, the grove cleared: after what it buys in the hub, to the
  // forest, clear it and come back, on the layout the save keeps.
  const fs::path again = dir / "again.json";
  Result second =
      Run("play --headless --autoplay --seconds 300 --save '" + save.string() + "' --report '" + again.string() + "'");
  ASSERT_EQ(second.exitCode, 0) << second.out;
  std::ifstream in2(again);
  const nlohmann::json next = nlohmann::json::parse(in2, nullptr, false);
  ASSERT_TRUE(next.is_object());
  std::vector<std::string> visits;
  for (const std::string& m : Milestones(next))
    if (m.starts_with("entered") || m.starts_with("cleared")) visits.push_back(m);
  EXPECT_EQ(Prefix(visits, 4),
            (std::vector<std::string>{"entered Hub", "entered Forest", "cleared Forest", "entered Hub"}))
      << next.dump(2);
  EXPECT_EQ(next["level_entries"]["ForestTutorial"], 1);
  EXPECT_GT(next["level_entries"]["Forest"].get<int>(), run["level_entries"]["Forest"].get<int>());
  EXPECT_TRUE(next["level_entries"].contains("Mountains"));
  EXPECT_EQ(TestSupport::ReadSaveRecords(save).at("ForestSeed"), saved.at("ForestSeed"));
}

// The shipped content, with the interstitial showing by itself once its cooldown of 3 s is over:
// the game stands still exactly as long as the ad is up (30 s to its end, 5 s when skipped; a
// failed one closes at once), the report lists it, and the run ends with the game running.
TEST_F(ProgramTest, AdvertisementsPauseTheGameUntilTheyAreWatchedSkippedOrFailed) {
  const fs::path content = dir / "content";
  fs::copy(fs::path(CHOPSAURUS_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  std::string scene;
  {
    std::ifstream in(content / "Scenes/Preloader.json");
    scene.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"\"interstitialFirstTimer\": 300.0", "\"interstitialFirstTimer\": 3.0"},
        {"\"interstitialAutoShow\": false", "\"interstitialAutoShow\": true"}}) {
    const std::size_t at = scene.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    scene.replace(at, from.size(), to);
  }
  std::ofstream(content / "Scenes/Preloader.json") << scene;

  struct Case {
    const char* ads;
    double adSeconds;
    const char* outcome;
  };
  for (const Case& c : {Case{"complete", 30.0, "watched"}, Case{"skip", 5.0, "watched"}, Case{"fail", 0.0, "failed"}}) {
    SCOPED_TRACE(c.ads);
    const fs::path report = dir / (std::string(c.ads) + ".json");
    Result r =
        Run(std::string("play --headless --seconds 40 --seed 5 --ads ") + c.ads + " --content '" + content.string() +
            "' --save '" + (dir / (std::string(c.ads) + ".sqlite3")).string() + "' --report '" + report.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(report);
    const nlohmann::json run = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(run.is_object()) << "the report is JSON";
    std::vector<std::string> ads;
    for (const auto& m : run["milestones"])
      if (m["event"] == "ad") ads.push_back(m["what"].get<std::string>() + " " + m["outcome"].get<std::string>());
    EXPECT_EQ(ads, std::vector<std::string>{std::string("default ") + c.outcome}) << run.dump(2);
    EXPECT_NEAR(run["game_time"].get<double>(), 40.0 - c.adSeconds, 0.1) << run.dump(2);
    EXPECT_EQ(run["time_scale"], 1.0);
  }
}

TEST_F(ProgramTest, SkippedAdvertisementsPauseTheGameOnlyUntilTheyAreClosed) {
  const fs::path report = dir / "report.json";
  Result r = Run("play --headless --autoplay --seconds 600 --seed 5 --ads skip --save '" +
                 (dir / "new.sqlite3").string() + "' --report '" + report.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::ifstream in(report);
  const nlohmann::json run = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(run.is_object()) << "the report is JSON";
  ExpectAdsPausedTheGame(run, 5.0);  // the viewer closes each one at 5 s
}

}  // namespace

namespace {

TEST_F(ProgramTest, AutoplayOnTheIslandWithAStrongSaveKillsTheTRexOnceAndSailsHome) {
  // A player who has come far: a mid axe and the pickaxe, some strength; the T-Rex at its level 0.
  const fs::path save = dir / "strong.sqlite3";
  {
    Engine::SQLitePrefsStore store(save);
    store.SetInt("PlayerSavedWeapon", 3);
    store.SetInt("PlayerSavedPickaxe", 0);
    store.SetString("UpgradeLevels", R"({"PlayerMaxHp":2,"PlayerWeaponStrength":2,"PlayerWeaponSpeed":1,"Home":5})");
    // Long past the grove: back in the hub the bot has no location to go to (the roads are blocked).
    store.SetString("WorldTriggers", R"({"isFakeForestClear":true})");
    store.Save();
  }
  const fs::path report = dir / "island.json";
  Result r = Run("play --headless --level TRexIsland --autoplay --seconds 150 --seed 11 --save '" + save.string() +
                 "' --report '" + report.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::ifstream in(report);
  const nlohmann::json run = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(run.is_object()) << "the report is JSON";
  EXPECT_EQ(Milestones(run),
            (std::vector<std::string>{"entered TRexIsland", "killed TRex", "raised TRex", "entered Hub"}))
      << run.dump(2);
  for (const auto& m : run["milestones"])
    if (m["event"] == "killed") {
      EXPECT_EQ(m["level"], 1) << "the label's level of a T-Rex at saved level 0";
      std::printf("the T-Rex falls at %.1f s of game time\n", m["t"].get<double>());
    }
  // Its loot, once: bones and skulls come from nothing else on the island.
  EXPECT_GE(run["resources"]["Bone"].get<int>(), 15);
  EXPECT_LE(run["resources"]["Bone"].get<int>(), 20);
  EXPECT_GE(run["resources"]["Skull"].get<int>(), 3);
  EXPECT_LE(run["resources"]["Skull"].get<int>(), 5);
  // Another process reads the raised track from the save.
  const auto saved = TestSupport::ReadSaveRecords(save);
  ASSERT_TRUE(saved.contains("UpgradeLevels"));
  EXPECT_EQ(nlohmann::json::parse(saved.at("UpgradeLevels"))["TRex"], 1);
  EXPECT_EQ(saved.at("TRexIslandNumberOfTimesEntered"), "1");
}

// The whole way from a new save, as the bot plays it: the home and its five levels bought one after
// another, each unlocking its sites; better axes at the blacksmith; the free forest upgrade at the forest's clear
// window; the driftwood cleared and the raft built; the free crossing taken at the raft's counter and the T-Rex killed
// on the first visit, with its level saved, and no crossing bought after it.
TEST_F(ProgramTest, AutoplayFromANewSaveReachesTheIslandAndKillsTheTRex) {
  const fs::path save = dir / "new.sqlite3";
  const fs::path report = dir / "path.json";
  Result r = Run("play --headless --autoplay --seconds 6000 --seed 5 --save '" + save.string() + "' --report '" +
                 report.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::ifstream in(report);
  const nlohmann::json run = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(run.is_object()) << "the report is JSON";

  // The steps of the way, in this order, each once (later ones may repeat: more crossings).
  const std::vector<std::string> steps = {"constructed MainBuilding",
                                          "bought HomeUpgrade 1",
                                          "blockage Forest",
                                          "bought HomeUpgrade 2",
                                          "bought HomeUpgrade 3",
                                          "bought HomeUpgrade 4",
                                          "bought HomeUpgrade 5",
                                          "blockage Raft",
                                          "constructed Raft01",
                                          "bought RaftPassageTutorial 1",
                                          "entered TRexIsland",
                                          "killed TRex 1",
                                          "raised TRex 1"};
  std::size_t next = 0;
  double last = -1.0;
  for (const auto& m : run["milestones"]) {
    EXPECT_GE(m["t"].get<double>(), last) << "milestones come in the order of their game times";
    last = m["t"].get<double>();
    std::string step = m["event"].get<std::string>() + " " + m["what"].get<std::string>();
    if (m.contains("level") && (m["event"] == "bought" || m["event"] == "killed" || m["event"] == "raised"))
      step += " " + std::to_string(m["level"].get<int>());
    if (next < steps.size() && step == steps[next]) {
      std::printf("%-28s at %7.1f s of game time\n", step.c_str(), m["t"].get<double>());
      ++next;
    }
  }
  ASSERT_EQ(next, steps.size()) << "the way stops before: " << (next < steps.size() ? steps[next] : "") << "\n"
                                << run.dump(2);
  // On the way the forest's clear window sells its first upgrade for free and the blacksmith sells
  // better axes; once the T-Rex has fallen the goal is reached and no further crossing is bought.
  bool forestUp = false, trexDown = false, onTheIsland = false;
  int axesBefore = 0;
  for (const auto& m : run["milestones"]) {
    if (m["event"] == "killed" && m["what"] == "TRex") trexDown = true;
    if (m["event"] == "entered" && m["what"] == "TRexIsland") onTheIsland = true;
    if (m["event"] != "bought") continue;
    const std::string item = m["what"].get<std::string>();
    if (item == "ForestUpTutorial" && !trexDown) forestUp = true;
    if (item == "DamageUp" && !onTheIsland) ++axesBefore;
    EXPECT_FALSE(trexDown && item.starts_with("RaftPassage")) << "a crossing bought at " << m["t"];
  }
  EXPECT_TRUE(forestUp) << run.dump(2);
  EXPECT_GE(axesBefore, 1) << "no better axe before the island\n" << run.dump(2);
  std::printf("axe upgrades bought before the island: %d\n", axesBefore);

  // Nothing on the way drives the stock below zero, and another process reads the boss's level,
  // the home's and the used free crossing from the save.
  for (const auto& [kind, amount] : run["resources"].items()) EXPECT_GE(amount.get<int>(), 0) << kind;
  const auto saved = TestSupport::ReadSaveRecords(save);
  const nlohmann::json tracks = nlohmann::json::parse(saved.at("UpgradeLevels"));
  EXPECT_GE(tracks["TRex"].get<int>(), 1);
  EXPECT_EQ(tracks["TRex"], run["upgrade_levels"]["TRex"]);
  // The raft wants home level 5; the bot goes on playing after the T-Rex and may buy more.
  EXPECT_GE(tracks["Home"].get<int>(), 5);
  EXPECT_EQ(tracks["Home"], run["upgrade_levels"]["Home"]);
  EXPECT_TRUE(nlohmann::json::parse(saved.at("WorldTriggers"))["isRaftTravelToTRexIslandFreeOfferUsed"].get<bool>());
  EXPECT_GE(std::stoi(saved.at("TRexIslandNumberOfTimesEntered")), 1);
}

}  // namespace
