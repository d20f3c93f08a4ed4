#include "game/Infrastructure/Session/GameSession.h"

#include <cxxabi.h>

#include <fmt/format.h>
#include <cstdlib>

#include "engine/Content/AssetDatabase.h"
#include "engine/Content/Layers.h"
#include "engine/Content/Validate.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Find.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/World.h"
#include "engine/Physics/Physics.h"
#include "engine/Store/MemoryPrefsStore.h"
#include "engine/Store/Prefs.h"
#include "engine/Store/SQLitePrefsStore.h"
#include "game/Common/ConstantsAndEnums/Constants.h"
#include "game/Common/ConstantsAndEnums/Layers.h"
#include "game/Gameplay/Gathering/AutoGathering.h"
#include "game/Gameplay/Gathering/Resources.h"
#include "game/Gameplay/Gathering/ResourcesManager.h"
#include "game/Gameplay/Health/Health.h"
#include "game/Gameplay/Levels/Level.h"
#include "game/Gameplay/Player/Player.h"
#include "game/Gameplay/StaticData/LevelStaticData.h"
#include "game/Infrastructure/GameBootstrapper.h"
#include "game/Infrastructure/Services/ServiceContext.h"
#include "game/Infrastructure/StateMachine/States/PrefabLevelLoadingState.h"

namespace Infrastructure {
namespace {
std::string JoinFaults(const std::vector<std::string>& faults) {
  std::string text = std::to_string(faults.size()) + " content fault(s)";
  for (auto& f : faults) text += "\n" + f;
  return text;
}

}  // namespace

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
  ConfigureLayerCollisions();
  // Content first: nothing of the save is touched when the game cannot start. Validated in the
  // database the game then plays from, so every file is read once.
  _assets = std::make_unique<Engine::AssetDatabase>(_options.contentRoot);
  std::vector<std::string> faults;
  for (auto& e : Engine::ValidateContent(*_assets)) faults.push_back(e.ToString());
  if (!faults.empty()) throw ContentFaults(std::move(faults));

  if (_options.savePath.empty()) {
    _store = std::make_unique<Engine::MemoryPrefsStore>();
  } else {
    _store = std::make_unique<Engine::SQLitePrefsStore>(_options.savePath);
    Engine::Log::Info("Save: " + _options.savePath.string());
  }
  Engine::Prefs::SetStore(_store.get());

  _world = std::make_unique<Engine::World>();
  _world->MakeCurrent();
  _assets->MakeCurrent();
  _assets->InstallScenes(*_world);
  Services::ServiceContext::Reset();
  // The resources manager is process-wide: a new session starts from its own save.
  Gameplay::Gathering::ResourcesManager::Reset();
  // The store is write-through with the automatic checkpoint off; a level load is a safe point
  // to fold the write-ahead log back into the save.
  _levelLoaded = Gameplay::Levels::Level::OnLevelLoaded.Subscribe([this](auto) {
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
  _assets.reset();
  Services::ServiceContext::Reset();
  Gameplay::Gathering::ResourcesManager::Reset();
  Engine::Prefs::SetStore(nullptr);
}

void GameSession::Start() {
  _world->MakeCurrent();
  _world->scenes().LoadSceneImmediate(Common::ConstantsAndEnums::Constants::PreloaderSceneBuildIndex);
  if (!_options.firstLevelOverride.empty()) {
    auto* level = _assets->Load<Gameplay::StaticData::LevelStaticData>(_options.firstLevelOverride);
    if (!level) throw ContentFaults({"no level data asset at " + _options.firstLevelOverride});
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

std::string GameSession::Summary() const {
  using Gameplay::Gathering::Resources;
  _world->MakeCurrent();
  // The live record, loaded from the save when nothing touched it yet this run; zeros when the game
  // never got as far as its services.
  Resources amounts(0);
  try {
    (void)Gameplay::Gathering::ResourcesManager::GetResourceAmount(Common::ConstantsAndEnums::PickupType::Wood);
    amounts = *Gameplay::Gathering::ResourcesManager::CurrentResources();
  } catch (const std::exception&) {
  }
  std::string resources;
  for (int i = 0; i < Resources::Lenght; ++i)
    resources += fmt::format("{}{}:{}", i ? "," : "", Engine::EnumToString(Resources::GetPickupType(i)), amounts[i]);
  int hp = 0;
  int maxHp = 0;
  if (auto* player = Engine::FindObjectOfType<Gameplay::Player::Player>(); player && player->health) {
    hp = player->health->GetCurrentHp();
    maxHp = player->health->GetMaxHp();
  }
  return fmt::format("summary: state={} level={} frames={} game_time={:.2f} resources={} hp={}/{}", CurrentStateName(),
                     CurrentLevelName(), _world->time().frameCount, _world->time().time, resources, hp, maxHp);
}

}  // namespace Infrastructure
