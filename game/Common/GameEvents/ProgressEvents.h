#pragma once
// Code notifications of world progress, for whoever keeps a record of a run (the program's report)
// or reacts in code rather than through a designer-wired GameEvent. Raised after the change is
// stored; a write that changes nothing raises nothing. Main thread only.
#include <string_view>

#include "engine/Core/Event.h"
#include "game/Common/ConstantsAndEnums/Enums.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Common/ConstantsAndEnums/LevelType.h"
#include "game/Common/ConstantsAndEnums/WorldTrigger.h"

namespace Common::GameEvents {

struct ProgressEvents {
  // A world flag took a new value (the record is saved by whoever set it).
  static inline Engine::Event<ConstantsAndEnums::WorldTrigger, bool> FlagChanged;
  // A building's unlocked (constructed = false) or constructed (true) fact took a new value.
  static inline Engine::Event<ConstantsAndEnums::Enums::BuildingType, bool, bool> BuildingFactChanged;
  // A construction site finished a stage (the stage's index) and saved the next one.
  static inline Engine::Event<ConstantsAndEnums::Enums::BuildingType, int> StageFinished;
  // A blockage's cleaned fact took a new value.
  static inline Engine::Event<ConstantsAndEnums::Enums::BlockageType, bool> BlockageFactChanged;
  // A blockage (the hub structure, and the flag it cleared: None for one no flag names) was cleared.
  static inline Engine::Event<ConstantsAndEnums::Enums::BuildingType, ConstantsAndEnums::Enums::BlockageType>
      BlockageRemoved;
  // A location's entry counter grew to the given count.
  static inline Engine::Event<ConstantsAndEnums::LevelName, int> LocationEntered;
  // An upgrade track was raised to the given level.
  static inline Engine::Event<ConstantsAndEnums::LevelType, int> LevelRaised;
  // A shop item was bought (paid or free): its asset name and, for an upgrade, the track's new
  // level (-1 for items that raise no track).
  static inline Engine::Event<std::string_view, int> ItemBought;
  // An upgrade track was set back to 0 (the forest, by the level-exit window).
  static inline Engine::Event<ConstantsAndEnums::LevelType> LevelReset;
  // A boss was killed: its kind ("TRex") and its level as its label shows it (saved level + 1).
  static inline Engine::Event<const char*, int> BossKilled;
};

}  // namespace Common::GameEvents
