#pragma once
// An upgrade track whose level is saved and priced by stage. Saved records store the integer and
// keys use the member name: neither may change.

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

#define LEVEL_TYPE_MEMBERS(MEMBER)  \
  MEMBER(PlayerMaxHp, 0)            \
  MEMBER(PlayerWeaponStrength, 100) \
  MEMBER(PlayerWeaponSpeed, 200)    \
  MEMBER(Forest, 300)               \
  MEMBER(Mountains, 400)            \
  MEMBER(BattleZone, 450)           \
  MEMBER(Obelisk, 500)              \
  MEMBER(Raft, 600)                 \
  MEMBER(TRex, 700)                 \
  MEMBER(Home, 800)                 \
  MEMBER(DinoFarm_Triceratops, 900) \
  MEMBER(DinoFarm_TRex, 901)        \
  MEMBER(DinoFarm_Pteranodon, 902)  \
  MEMBER(DinoFarm_X, 903)
enum class LevelType : std::int32_t { LEVEL_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Common::ConstantsAndEnums

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::LevelType, LEVEL_TYPE_MEMBERS)
#undef LEVEL_TYPE_MEMBERS
