#pragma once
// One run of the game in this process: the world, the content, the save, and the preloader
// scene that starts the game. The program's `play` and the start-up tests drive it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Event.h"
#include "game/Gameplay/Gathering/Resources.h"

namespace Engine {
class AssetDatabase;
class PrefsStore;
class World;
struct ContentError;
}  // namespace Engine

namespace Infrastructure {
class GameBootstrapper;

// Content that does not validate: the whole list, one fault per line.
class ContentFaults : public std::runtime_error {
public:
  explicit ContentFaults(std::vector<std::string> faults);
  std::vector<std::string> faults;
};

struct SessionOptions {
  std::filesystem::path contentRoot;
  // Empty: an in-memory store (tests).
  std::filesystem::path savePath;
  // Seed of the engine's generator, which every random draw of the game comes from. Empty: a
  // seed from the clock, logged at debug level so the run can be repeated with it.
  std::optional<std::uint64_t> seed = 0;
  // Level data asset to load first instead of the bootstrapper's configured one.
  std::string firstLevelOverride;
  // Switch the player's automatic gathering on whenever a level has loaded.
  bool autoGather = false;
  // The process ends with the session (the program): the loaded content is left to the operating
  // system, which takes it back at once, instead of being freed template by template. The world
  // still ends normally and the save is still closed.
  bool leaveContentToExit = false;
};

class GameSession {
public:
  // Validates the content and opens the save; throws ContentFaults or Engine::StoreError. With a
  // save, content this program has validated clean before (per ContentStampPath's stamp) is not
  // validated again but loaded as the game asks for it; a clean validation writes the stamp.
  explicit GameSession(SessionOptions options);
  ~GameSession();

  // The content stamp kept in the save's folder.
  [[nodiscard]] static std::filesystem::path ContentStampPath(const std::filesystem::path& savePath);

  // The level data asset `--level` names: a path as it is, a level name such as "TRexIsland" for
  // its template's data (Data/Levels/TRexIslandData), any other name under Data/Levels.
  [[nodiscard]] static std::string LevelDataPath(const std::string& level);
  // Loads the preloader scene, whose bootstrapper starts the game on the first frame.
  void Start();
  void StepFrames(int frames, float realDelta = 1.0f / 60.0f);

  [[nodiscard]] Engine::World& world() noexcept { return *_world; }
  [[nodiscard]] Engine::AssetDatabase& assets() noexcept { return *_assets; }
  [[nodiscard]] Engine::PrefsStore& store() noexcept { return *_store; }
  [[nodiscard]] GameBootstrapper* bootstrapper() const;

  // Type name of the current game state ("none" before the first), and the current level's name.
  [[nodiscard]] std::string CurrentStateName() const;
  [[nodiscard]] std::string CurrentLevelName() const;
  // "summary: state=<state> level=<level> frames=<n> game_time=<seconds>
  //  resources=Wood:<n>,Rock:<n>,Bone:<n>,Skull:<n>,Gem:<n>,DinoEgg:<n> hp=<current>/<max>
  //  hash=<16 hex digits>"
  [[nodiscard]] std::string Summary() const;
  // A 64-bit FNV-1a hash of the run's state, the same on every machine for the same run: the
  // local pose of every active object (scene and hierarchy order, with names; quantised to 1e-4),
  // the six resource amounts, the player's hit points and every save record in key order. Two
  // runs with one seed and one input give one hash; any real change of state changes it.
  [[nodiscard]] std::uint64_t StateHash() const;

  // What the summary and the run report show: the live resources (zeros before the game's
  // services exist) and the player's hit points (zeros without a player).
  [[nodiscard]] Gameplay::Gathering::Resources CurrentResources() const;
  [[nodiscard]] std::pair<int, int> PlayerHp() const;

private:
  struct Vitals;
  [[nodiscard]] Vitals ReadVitals() const;

  SessionOptions _options;
  std::unique_ptr<Engine::PrefsStore> _store;
  std::unique_ptr<Engine::World> _world;
  std::unique_ptr<Engine::AssetDatabase> _assets;
  Engine::Subscription _levelLoaded;
  bool _firstLevelLoaded = false;
};

// The game's layer collision matrix: pickups pass through the player and each other, the search
// layer collides with nothing. Called by every session.
void ConfigureLayerCollisions();

// Short class name of an object's dynamic type, without namespaces.
std::string ShortTypeName(const std::type_info& type);

}  // namespace Infrastructure
