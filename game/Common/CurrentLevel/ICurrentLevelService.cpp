/*
 * Answers which level is being played by asking the registered service, looked up afresh on each
 * call and not cached here.
 */
#include "game/Common/CurrentLevel/ICurrentLevelService.h"

#include "game/Infrastructure/Services/ServiceContext.h"

namespace Common::CurrentLevel {

ConstantsAndEnums::LevelName CurrentLevelName() {
  auto* service = Infrastructure::Services::ServiceContext::TryGet<ICurrentLevelService>();
  return service ? service->CurrentLevelName() : ConstantsAndEnums::LevelName::None;
}

}  // namespace Common::CurrentLevel
