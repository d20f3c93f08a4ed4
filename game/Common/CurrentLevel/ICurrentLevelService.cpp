#include "game/Common/CurrentLevel/ICurrentLevelService.h"

#include "game/Infrastructure/Services/ServiceContext.h"

namespace Common::CurrentLevel {

ConstantsAndEnums::LevelName CurrentLevelName() {
  auto* context = Infrastructure::Services::ServiceContext::Instance();
  if (!context || !context->ServiceContainer || !context->ServiceContainer->Contains<ICurrentLevelService>())
    return ConstantsAndEnums::LevelName::None;
  return context->ServiceContainer->GetService<ICurrentLevelService>()->CurrentLevelName();
}

}  // namespace Common::CurrentLevel
