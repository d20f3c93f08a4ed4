#include "game/Gameplay/Levels/WorldProgress.h"

#include "engine/Core/Log.h"
#include "game/Gameplay/Shop/UpgradeLevels.h"
#include "game/Gameplay/Tutorial/TutorialStages.h"
#include "game/Infrastructure/PlayerProgress/ISaveLoadService.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::Levels {
namespace {

// The game's own record: the tutorial stages' live flags and the saved upgrade tracks.
class TutorialWorldProgress final : public IWorldProgress {
public:
  Tutorial::WorldTriggers& WorldTriggers() override {
    Tutorial::TutorialStages* stages = Stages();
    if (!stages) {
      // Without the global asset there is no live record; a blank one keeps readers safe and is never saved.
      _blank = {};
      return _blank;
    }
    return stages->Triggers();
  }

  void SaveWorldTriggers() override {
    if (Tutorial::TutorialStages* stages = Stages()) {
      stages->SaveWorldTriggers();
      return;
    }
    Engine::Log::Error("The world triggers cannot be saved: there are no tutorial stages");
  }

  int UpgradeLevel(Common::ConstantsAndEnums::LevelType type) override {
    if (!Infrastructure::Services::ServiceContext::TryGet<Infrastructure::PlayerProgress::ISaveLoadService>()) return 0;
    return Shop::UpgradeLevels::Level(type);
  }

private:
  // The stages of the current database, loaded from the save the first time they are asked for.
  static Tutorial::TutorialStages* Stages() {
    Tutorial::TutorialStages* stages = Tutorial::TutorialStages::Instance();
    if (stages && !stages->IsInitialized() &&
        Infrastructure::Services::ServiceContext::TryGet<Infrastructure::PlayerProgress::ISaveLoadService>())
      stages->Init();
    return stages;
  }

  Tutorial::WorldTriggers _blank;
};

TutorialWorldProgress& Default() {
  static TutorialWorldProgress progress;
  return progress;
}

}  // namespace

IWorldProgress& WorldProgress::Get() {
  return _installed ? *_installed : Default();
}

std::optional<bool> WorldProgress::Flag(const Tutorial::WorldTriggers& record, std::string_view flagName) {
  std::optional<bool> value;
  Tutorial::WorldTriggers::VisitFields([&](const char* field, auto member) {
    if (flagName == field) value = record.*member;
  });
  return value;
}

bool WorldProgress::SetFlag(Tutorial::WorldTriggers& record, std::string_view flagName, bool value) {
  bool found = false;
  Tutorial::WorldTriggers::VisitFields([&](const char* field, auto member) {
    if (flagName == field) {
      record.*member = value;
      found = true;
    }
  });
  return found;
}

}  // namespace Gameplay::Levels
