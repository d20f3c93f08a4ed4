#include "game/Infrastructure/Session/GameSession.h"

#include <cxxabi.h>

#include <fmt/format.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <type_traits>
#include <utility>

#include "engine/Content/AssetDatabase.h"
#include "engine/Content/ContentStamp.h"
#include "engine/Content/Layers.h"
#include "engine/Content/Validate.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Find.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/Physics.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "engine/Store/SQLitePrefsStore.h"
#include "game/Common/ConstantsAndEnums/Constants.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Gameplay/Gathering/AutoGathering.h"
#include "game/Gameplay/Gathering/Resources.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Levels/TimeStopper.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/GameBootstrapper.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace Infrastructure {
namespace {
// Taken while the program's statics are made, before main: the wall clock's start of start-up
// (the dynamic loader's few milliseconds before it are not in it).
const std::chrono::steady_clock::time_point g_sessionWallStart = std::chrono::steady_clock::now();

std::string JoinFaults(const std::vector<std::string>& faults) {
  std::string text = std::to_string(faults.size()) + " content fault(s)";
  for (auto& f : faults) text += "\n" + f;
  return text;
}

// FNV-1a, 64 bit, fed explicit little-endian bytes so the value does not depend on the machine.
class StateHasher {
public:
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      _hash ^= bytes[i];
      _hash *= 0x100000001b3ULL;
    }
  }
  void Integer(std::int64_t value) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i));
    Bytes(bytes, sizeof bytes);
  }
  // Length first, so "ab"+"c" and "a"+"bc" differ.
  void Text(std::string_view text) {
    Integer(static_cast<std::int64_t>(text.size()));
    Bytes(text.data(), text.size());
  }
  // Quantised to 1e-4: the last bits of float noise do not count, a real change does. Non-finite
  // and huge values get their own markers instead of an undefined conversion.
  void Real(double value) {
    constexpr double kLimit = 9.0e14;
    if (std::isnan(value))
      Integer(std::numeric_limits<std::int64_t>::min());
    else if (value * 1e4 >= kLimit || value * 1e4 <= -kLimit)
      Integer(value > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min() + 1);
    else
      Integer(std::llround(value * 1e4));
  }
  void Vector(glm::vec3 v) {
    Real(v.x);
    Real(v.y);
    Real(v.z);
  }
  // q and -q are one rotation: the sign is fixed by the first component that is not zero.
  void Rotation(glm::quat q) {
    float components[4] = {q.w, q.x, q.y, q.z};
    float sign = 1.0f;
    for (float c : components)
      if (std::abs(c) > 1e-6f) {
        sign = c < 0 ? -1.0f : 1.0f;
        break;
      }
    for (float c : components) Real(static_cast<double>(c * sign));
  }
  [[nodiscard]] std::uint64_t Value() const noexcept { return _hash; }

private:
  std::uint64_t _hash = 0xcbf29ce484222325ULL;
};

void HashHierarchy(StateHasher& hasher, const Engine::Transform& transform) {
  const Engine::GameObject* object = transform.gameObject();
  if (!object || !object->activeInHierarchy()) return;
  hasher.Text(object->name());
  hasher.Vector(transform.localPosition());
  hasher.Rotation(transform.localRotation());
  hasher.Vector(transform.localScale());
  hasher.Integer(transform.childCount());
  for (const Engine::Transform* child : transform.children()) HashHierarchy(hasher, *child);
}

}  // namespace

struct GameSession::Vitals {
  Gameplay::Gathering::Resources resources{0};
  int hp = 0;
  int maxHp = 0;
};

void ConfigureLayerCollisions() {
  using Common::ConstantsAndEnums::Layers::Pickup_Body;
  using Common::ConstantsAndEnums::Layers::Pickup_ForBuilding;
  using Common::ConstantsAndEnums::Layers::Pickup_ForPlayer;
  using Common::ConstantsAndEnums::Layers::Player;
  using Common::ConstantsAndEnums::Layers::Searching;
  Engine::Physics::ResetLayerCollisionMatrix();
  // Pickups neither push the player nor collide with each other (hundreds spawned at one point
  // would stall a step); the search layer only answers queries.
  for (int a : {Player.index, Pickup_ForPlayer.index, Pickup_ForBuilding.index, Pickup_Body.index})
    for (int b : {Pickup_ForPlayer.index, Pickup_ForBuilding.index, Pickup_Body.index})
      Engine::Physics::IgnoreLayerCollision(a, b);
  Engine::Physics::SetLayerCollisionMask(Searching.index, 0);
}

ContentFaults::ContentFaults(std::vector<std::string> list)
    : std::runtime_error(JoinFaults(list)), faults(std::move(list)) {}

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

GameSession::GameSession(SessionOptions options) : _options(std::move(options)) {
  const bool fromClock = !_options.seed;
  if (fromClock)
    _options.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  Engine::Random::SeedGlobal(*_options.seed);
  Engine::Log::Debug([&] {
    return fromClock
               ? fmt::format("Seed: {} (from the clock; --seed {} repeats this run)", *_options.seed, *_options.seed)
               : fmt::format("Seed: {}", *_options.seed);
  });
  ConfigureLayerCollisions();
  // Content first: nothing of the save is touched when the game cannot start. Validated in the
  // database the game then plays from, so every file is read once; or, when this program has
  // found this very content clean before (the stamp beside the save says so), not validated at
  // all: the game then loads each asset when it first asks for it.
  _assets = std::make_unique<Engine::AssetDatabase>(_options.contentRoot);
  std::optional<std::string> stamp;
  if (!_options.savePath.empty())
    if (std::optional<std::string> program = Engine::ProgramIdentity())
      stamp = Engine::ContentStampText(_assets->ContentFingerprint(), *program);
  const std::filesystem::path stampPath = stamp ? ContentStampPath(_options.savePath) : std::filesystem::path();
  // A fault of the walk itself (a link out of the root) is no file's content: never skipped.
  const bool checkedBefore = stamp && _assets->Errors().empty() && Engine::ContentStampMatches(stampPath, *stamp);
  if (checkedBefore) {
    Engine::Log::Debug("Content: checked before, loaded as the game asks (stamp " + stampPath.string() + ")");
  } else {
    std::vector<std::string> faults;
    for (auto& e : Engine::ValidateContent(*_assets)) faults.push_back(e.ToString());
    if (!faults.empty()) throw ContentFaults(std::move(faults));
  }
  // Faults met later (a file gone since it was checked) are no one's to read but the log's.
  _assets->SetLogFaults(true);

  if (_options.savePath.empty()) {
    _store = std::make_unique<Engine::MemoryPrefsStore>();
  } else {
    _store = std::make_unique<Engine::SQLitePrefsStore>(_options.savePath);
    Engine::Log::Info("Save: " + _options.savePath.string());
  }
  // Written once the save has opened: a save the store refuses gets nothing beside it.
  if (stamp && !checkedBefore && Engine::WriteContentStamp(stampPath, *stamp))
    Engine::Log::Debug("Content: checked, stamp written to " + stampPath.string());
  Engine::Prefs::SetStore(_store.get());

  _world = std::make_unique<Engine::World>();
  _world->MakeCurrent();
  _assets->MakeCurrent();
  _assets->InstallScenes(*_world);
  Services::ServiceContext::Reset();
  // The resources manager is process-wide: a new session starts from its own save.
  Gameplay::Gathering::ResourcesManager::Reset();
  // So is the kept timer service.
  Gameplay::Levels::TimeStopper::Reset();
  // The store is write-through with the automatic checkpoint off; a level load is a safe point
  // to fold the write-ahead log back into the save.
  _levelLoaded = Gameplay::Levels::Level::OnLevelLoaded.Subscribe([this](auto name) {
    // Start-up ends here, in the frame the loop state takes over: the processor time the process
    // has spent so far, its start and libraries included (every thread's), and the wall time
    // since the program's static start.
    if (!std::exchange(_firstLevelLoaded, true))
      Engine::Log::Debug([] {
        const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - g_sessionWallStart;
        return fmt::format("Start-up: the first frame of play after {:.1f} ms of process time ({:.1f} ms of wall time)",
                           1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC, wall.count());
      });
    Engine::Log::Debug([&] {
      return fmt::format("Level loaded: {} (frame {}, game time {:.2f} s)", Engine::EnumToString(name),
                         _world->time().frameCount, _world->time().time);
    });
    if (auto* sqlite = dynamic_cast<Engine::SQLitePrefsStore*>(_store.get())) sqlite->Checkpoint();
    // What the automatic-gathering button does, for runs without a screen.
    if (_options.autoGather)
      if (auto* gathering = Engine::FindObjectOfType<Gameplay::Gathering::AutoGathering>(true))
        gathering->SetEnabled(true);
  });
  Engine::Log::Info("Content: " + _options.contentRoot.string());
}

GameSession::~GameSession() {
  // The world goes first: its objects may still read content and the store while being destroyed.
  _world.reset();
  if (_options.leaveContentToExit) {
    // Held by a plain pointer that no destructor clears, so a leak checker at exit still sees it
    // reachable. One program session per process; a second one frees the first's.
    static Engine::AssetDatabase* leftToExit = nullptr;
    delete std::exchange(leftToExit, _assets.release());
  }
  _assets.reset();
  Services::ServiceContext::Reset();
  Gameplay::Gathering::ResourcesManager::Reset();
  Gameplay::Levels::TimeStopper::Reset();
  Engine::Prefs::SetStore(nullptr);
}

std::filesystem::path GameSession::ContentStampPath(const std::filesystem::path& savePath) {
  return savePath.parent_path() / "content-checked.stamp";
}

std::string GameSession::LevelDataPath(const std::string& level) {
  if (level.find('/') != std::string::npos) return level;
  // A level's name stands for its template's data ("TRexIsland" -> Data/Levels/TRexIslandData);
  // any other bare name for the data asset of that name (HubStart).
  if (Engine::EnumFromString<Common::ConstantsAndEnums::LevelName>(level)) return "Data/Levels/" + level + "Data";
  return "Data/Levels/" + level;
}

void GameSession::Start() {
  _world->MakeCurrent();
  _world->scenes().LoadSceneImmediate(Common::ConstantsAndEnums::Constants::PreloaderSceneBuildIndex);
  if (!_options.firstLevelOverride.empty()) {
    const std::string path = LevelDataPath(_options.firstLevelOverride);
    auto* level = _assets->Load<Gameplay::StaticData::LevelStaticData>(path);
    if (!level) throw ContentFaults({"no level data asset at " + path});
    if (auto* boot = bootstrapper()) boot->firstLevel = level;
  }
}

void GameSession::StepFrames(int frames, float realDelta) {
  _world->MakeCurrent();
  _world->StepFrames(frames, realDelta);
}

GameBootstrapper* GameSession::bootstrapper() const {
  _world->MakeCurrent();
  return Engine::FindObjectOfType<GameBootstrapper>(true);
}

std::string GameSession::CurrentStateName() const {
  GameBootstrapper* boot = bootstrapper();
  if (!boot || !boot->game() || !boot->game()->StateMachine->CurrentState()) return "none";
  const StateMachine::IExitableState& state = *boot->game()->StateMachine->CurrentState();
  return ShortTypeName(typeid(state));
}

std::string GameSession::CurrentLevelName() const {
  auto* level = StateMachine::States::PrefabLevelLoadingState::CurrentLevel();
  return level ? Engine::EnumToString(level->levelName) : "none";
}

GameSession::Vitals GameSession::ReadVitals() const {
  _world->MakeCurrent();
  Vitals vitals;
  // The live record, loaded from the save when nothing touched it yet this run; zeros when the game
  // never got as far as its services.
  try {
    (void)Gameplay::Gathering::ResourcesManager::GetResourceAmount(Common::ConstantsAndEnums::PickupType::Wood);
    vitals.resources = *Gameplay::Gathering::ResourcesManager::CurrentResources();
  } catch (const std::exception&) {
  }
  if (auto* player = Engine::FindObjectOfType<Gameplay::Player::Player>(); player && player->health) {
    vitals.hp = player->health->GetCurrentHp();
    vitals.maxHp = player->health->GetMaxHp();
  }
  return vitals;
}

std::uint64_t GameSession::StateHash() const {
  using Gameplay::Gathering::Resources;
  const Vitals vitals = ReadVitals();
  StateHasher hasher;
  for (const auto& scene : _world->scenes().loadedScenes()) {
    if (!scene->IsLive() || !scene->isLoaded()) continue;
    hasher.Text(scene->name());
    for (const Engine::Transform* root : scene->RootTransforms()) HashHierarchy(hasher, *root);
  }
  for (int i = 0; i < Resources::Lenght; ++i) hasher.Integer(vitals.resources[i]);
  hasher.Integer(vitals.hp);
  hasher.Integer(vitals.maxHp);
  for (const Engine::PrefsRecord& record : _store->Records()) {
    hasher.Text(record.key);
    hasher.Integer(static_cast<std::int64_t>(record.value.index()));
    std::visit(
        [&hasher](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::string>)
            hasher.Text(value);
          else if constexpr (std::is_same_v<T, float>)
            hasher.Real(value);
          else
            hasher.Integer(value);
        },
        record.value);
  }
  return hasher.Value();
}

Gameplay::Gathering::Resources GameSession::CurrentResources() const {
  return ReadVitals().resources;
}

std::pair<int, int> GameSession::PlayerHp() const {
  const Vitals vitals = ReadVitals();
  return {vitals.hp, vitals.maxHp};
}

std::string GameSession::Summary() const {
  using Gameplay::Gathering::Resources;
  const Vitals vitals = ReadVitals();
  std::string resources;
  for (int i = 0; i < Resources::Lenght; ++i)
    resources +=
        fmt::format("{}{}:{}", i ? "," : "", Engine::EnumToString(Resources::GetPickupType(i)), vitals.resources[i]);
  return fmt::format("summary: state={} level={} frames={} game_time={:.2f} resources={} hp={}/{} hash={:016x}",
                     CurrentStateName(), CurrentLevelName(), _world->time().frameCount, _world->time().time, resources,
                     vitals.hp, vitals.maxHp, StateHash());
}

}  // namespace Infrastructure
