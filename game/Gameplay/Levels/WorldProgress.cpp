#include "game/Gameplay/Levels/WorldProgress.h"

#include <memory>
#include <string>

#include "engine/Core/EnumNames.h"
#include "engine/Core/Log.h"
#include "game/Infrastructure/PlayerProgress/ISaveLoadService.h"
#include "game/Infrastructure/Services/ServiceContainer.h"
#include "game/Infrastructure/Services/ServiceContext.h"

namespace Gameplay::Levels {
namespace {

Infrastructure::PlayerProgress::ISaveLoadService* SaveService() {
  return Infrastructure::Services::ServiceContext::TryGet<Infrastructure::PlayerProgress::ISaveLoadService>();
}

// The record of this session, read from the save the first time it is asked for.
class SavedWorldProgress final : public IWorldProgress {
public:
  Tutorial::WorldTriggers& WorldTriggers() override {
    if (!_loaded) {
      if (auto* save = SaveService()) {
        _record = save->LoadWorldTriggers();
        _loaded = true;
      }
    }
    return _record;
  }

  void SaveWorldTriggers() override {
    auto* save = SaveService();
    if (!save) {
      Engine::Log::Error("The world triggers cannot be saved: there is no save service");
      return;
    }
    save->SaveWorldTriggers(WorldTriggers());
  }

  int UpgradeLevel(Common::ConstantsAndEnums::LevelType type) override {
    auto* save = SaveService();
    if (!save) return 0;
    const Shop::UpgradeLevels levels = save->LoadUpgradeLevels();
    const std::string name = Engine::EnumToString(type);
    int level = 0;
    Shop::UpgradeLevels::VisitFields([&](const char* field, auto member) {
      if (name == field) level = levels.*member;
    });
    return level;
  }

private:
  Tutorial::WorldTriggers _record;
  bool _loaded = false;
};

std::unique_ptr<SavedWorldProgress>& Saved() {
  static std::unique_ptr<SavedWorldProgress> saved;
  return saved;
}

}  // namespace

IWorldProgress& WorldProgress::Get() {
  if (_installed) return *_installed;
  auto& saved = Saved();
  if (!saved) saved = std::make_unique<SavedWorldProgress>();
  return *saved;
}

void WorldProgress::Reset() {
  Saved().reset();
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
