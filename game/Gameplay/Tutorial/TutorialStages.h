#pragma once
// The tutorial's global asset (one in GlobalConfigs). It holds the live world flags for the whole
// run: Init() loads them through the save service, SaveWorldTriggers() writes them back. The
// stage groups by home level join with the tutorial stages themselves; until then every search
// for the next target ends in `upgradeHome`, as with no stages configured.
#include <vector>

#include "engine/Content/DataAsset.h"
#include "engine/Core/Object.h"
#include "game/Common/ConstantsAndEnums/WorldTrigger.h"
#include "game/Common/GameEvents/IGameEventListener.h"
#include "game/Gameplay/Tutorial/WorldTriggers.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Common::DataStructures::NumberVariables {
class NumericDataAsset;
}
namespace Common::GameEvents {
class GameEvent;
}
namespace Infrastructure::PlayerProgress {
class ISaveLoadService;
}

namespace Gameplay::Tutorial {

class TutorialStages final : public Engine::DataAsset, public Common::GameEvents::IGameEventListener {
public:
  Engine::Ref<Common::DataStructures::NumberVariables::NumericDataAsset> homeLevel;
  Engine::Ref<Common::GameEvents::GameEvent> upgradeHome;
  bool ascendingRaise = true;
  bool onlyOneCall = true;
  std::vector<Engine::Ref<Common::GameEvents::GameEvent>> findNextTarget;

  ~TutorialStages() override;

  // The asset of the current database, loaded on first use; null when there is none.
  [[nodiscard]] static TutorialStages* Instance();

  // Loads the flags through the given save service (or the game's registered one) and listens to
  // every findNextTarget event. Safe to call again: it reloads and does not listen twice.
  void Init(Infrastructure::PlayerProgress::ISaveLoadService* saveLoadService = nullptr);
  [[nodiscard]] bool IsInitialized() const noexcept { return _saveLoadService != nullptr; }

  // The live record (all false before Init).
  [[nodiscard]] WorldTriggers& Triggers() noexcept { return _worldTriggers; }
  // Saves the live record; does nothing before Init.
  void SaveWorldTriggers();
  // Sets the named flag to true and saves at once; a name that is no flag is logged and ignored.
  void SetWorldTriggerVar(std::string_view variable);
  // One flag, set and saved at once (the change is raised as ProgressEvents::FlagChanged).
  [[nodiscard]] bool GetFlag(Common::ConstantsAndEnums::WorldTrigger flag) const { return _worldTriggers.Get(flag); }
  void SetFlag(Common::ConstantsAndEnums::WorldTrigger flag, bool value);

  // The floor of homeLevel (0 without one).
  [[nodiscard]] int HomeLevel() const;
  void FindNextTarget();
  void SendHomeUpgradeMessage();
  void OnEventRaised() override { FindNextTarget(); }

  static void Reflect(Engine::TypeBuilder<TutorialStages>& t);

private:
  void StopListening();

  WorldTriggers _worldTriggers;
  Infrastructure::PlayerProgress::ISaveLoadService* _saveLoadService = nullptr;
  std::vector<Engine::Ref<Common::GameEvents::GameEvent>> _listeningTo;
};

}  // namespace Gameplay::Tutorial
