#pragma once
// Every level of the world. Saved records store the integer and keys use the member name: neither
// may change. Persistent keys start with the member name (ForestNumberOfTimesEntered).

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

#define LEVEL_NAME_MEMBERS(MEMBER) \
  MEMBER(Hub, 0)                   \
  MEMBER(ForestTutorial, 100)      \
  MEMBER(Forest, 200)              \
  MEMBER(MountainsTutorial, 300)   \
  MEMBER(Mountains, 400)           \
  MEMBER(TRexIsland, 500)          \
  MEMBER(BattleZoneTutorial, 600)  \
  MEMBER(BattleZone, 700)          \
  MEMBER(Choice, 800)              \
  MEMBER(None, 801)
enum class LevelName : std::int32_t { LEVEL_NAME_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::LevelName, LEVEL_NAME_MEMBERS)
#undef LEVEL_NAME_MEMBERS
