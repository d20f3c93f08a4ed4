#pragma once
// The level being played, for code that must not reach into the level loading state (formulas,
// progress conditions). Registered at start-up; LevelName::None before the first level is built.
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Infrastructure/Services/IService.h"

namespace Common::CurrentLevel {

class ICurrentLevelService : public virtual Infrastructure::Services::IService {
public:
  [[nodiscard]] virtual ConstantsAndEnums::LevelName CurrentLevelName() const = 0;
};

// The registered service's answer; LevelName::None when the game has none registered.
[[nodiscard]] ConstantsAndEnums::LevelName CurrentLevelName();

}  // namespace Common::CurrentLevel
