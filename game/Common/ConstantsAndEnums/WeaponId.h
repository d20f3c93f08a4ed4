/*
 * Defines two independent enumerations, one for slots and one for concrete weapons, each generated
 * from a member list that is expanded twice: first into the enumerators, then into the engine's
 * name table. Nothing here links a weapon to its slot, so code that needs both has to carry both.
 * Adding a weapon means adding one list row with a number that no other row uses; the enumeration
 * and the names follow from it.
 */
#pragma once
// Weapons and the slot they occupy. Saved records store the integer and keys use the member name:
// neither may change. Weapon ids are numbered by family so the family and the tier read from the
// number: a family's tier n is its base + 100 * (n - 1) (PlayerAxe 0, NPCForestAxe 20000,
// NPCBattleZoneAxe 30000).

#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::ConstantsAndEnums {

// Which slot a weapon occupies.
#define WEAPON_TYPE_MEMBERS(MEMBER) \
  MEMBER(Weapon, 0)                 \
  MEMBER(Pickaxe, 1)                \
  MEMBER(Leg, 2) /* the kick */
// Unlike `WeaponId`, this enumeration has no `None` member, and a value-initialised slot is
// `Weapon` because that member is 0. Code that must express an empty slot needs another way to say
// so.
enum class WeaponType : std::int32_t { WEAPON_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

// To read a tier, subtract the family base, divide by 100 and add 1: 31200 - 30000 = 1200, which
// gives tier 13, `NPCBattleZoneAxe013`. The next player axe would be 1900, and tier 101 would land
// on 10000, the pickaxe's number. `PlayerAxeMjolnir` breaks the rule, as 9999 / 100 + 1 gives 100
// in integer arithmetic, so tier code has to treat it apart. Dividing by 10000 does not always
// tell families apart either: 60000 and 65000 both give 6. Notes within the list must be block
// comments, because a line comment would run on through the backslash and swallow the following
// rows.
#define WEAPON_ID_MEMBERS(MEMBER)                                            \
  MEMBER(PlayerAxe001, 0)                                                    \
  MEMBER(PlayerAxe002, 100)                                                  \
  MEMBER(PlayerAxe003, 200)                                                  \
  MEMBER(PlayerAxe004, 300)                                                  \
  MEMBER(PlayerAxe005, 400)                                                  \
  MEMBER(PlayerAxe006, 500)                                                  \
  MEMBER(PlayerAxe007, 600)                                                  \
  MEMBER(PlayerAxe008, 700)                                                  \
  MEMBER(PlayerAxe009, 800)                                                  \
  MEMBER(PlayerAxe010, 900)                                                  \
  MEMBER(PlayerAxe011, 1000)                                                 \
  MEMBER(PlayerAxe012, 1100)                                                 \
  MEMBER(PlayerAxe013, 1200)                                                 \
  MEMBER(PlayerAxe014, 1300)                                                 \
  MEMBER(PlayerAxe015, 1400)                                                 \
  MEMBER(PlayerAxe016, 1500)                                                 \
  MEMBER(PlayerAxe017, 1600)                                                 \
  MEMBER(PlayerAxe018, 1700)                                                 \
  MEMBER(PlayerAxe019, 1800)                                                 \
  MEMBER(PlayerAxeMjolnir, 9999) /* the buff weapon, outside the tier run */ \
  MEMBER(PlayerPickaxe, 10000)                                               \
  MEMBER(PlayerKick, 10100)                                                  \
  MEMBER(NPCForestAxe001, 20000)                                             \
  MEMBER(NPCForestAxe002, 20100)                                             \
  MEMBER(NPCForestAxe003, 20200)                                             \
  MEMBER(NPCForestAxe004, 20300)                                             \
  MEMBER(NPCForestAxe005, 20400)                                             \
  MEMBER(NPCForestAxe006, 20500)                                             \
  MEMBER(NPCForestAxe007, 20600)                                             \
  MEMBER(NPCForestAxe008, 20700)                                             \
  MEMBER(NPCForestAxe009, 20800)                                             \
  MEMBER(NPCForestAxe010, 20900)                                             \
  MEMBER(NPCForestAxe011, 21000)                                             \
  MEMBER(NPCForestAxe012, 21100)                                             \
  MEMBER(NPCForestAxe013, 21200)                                             \
  MEMBER(NPCForestAxe014, 21300)                                             \
  MEMBER(NPCForestAxe015, 21400)                                             \
  MEMBER(NPCForestAxe016, 21500)                                             \
  MEMBER(NPCForestAxe017, 21600)                                             \
  MEMBER(NPCForestAxe018, 21700)                                             \
  MEMBER(NPCForestAxe019, 21800)                                             \
  MEMBER(NPCBattleZoneAxe001, 30000)                                         \
  MEMBER(NPCBattleZoneAxe002, 30100)                                         \
  MEMBER(NPCBattleZoneAxe003, 30200)                                         \
  MEMBER(NPCBattleZoneAxe004, 30300)                                         \
  MEMBER(NPCBattleZoneAxe005, 30400)                                         \
  MEMBER(NPCBattleZoneAxe006, 30500)                                         \
  MEMBER(NPCBattleZoneAxe007, 30600)                                         \
  MEMBER(NPCBattleZoneAxe008, 30700)                                         \
  MEMBER(NPCBattleZoneAxe009, 30800)                                         \
  MEMBER(NPCBattleZoneAxe010, 30900)                                         \
  MEMBER(NPCBattleZoneAxe011, 31000)                                         \
  MEMBER(NPCBattleZoneAxe012, 31100)                                         \
  MEMBER(NPCBattleZoneAxe013, 31200)                                         \
  MEMBER(NPCBattleZoneAxe014, 31300)                                         \
  MEMBER(NPCBattleZoneAxe015, 31400)                                         \
  MEMBER(NPCBattleZoneAxe016, 31500)                                         \
  MEMBER(NPCBattleZoneAxe017, 31600)                                         \
  MEMBER(NPCBattleZoneAxe018, 31700)                                         \
  MEMBER(NPCBattleZoneAxe019, 31800)                                         \
  MEMBER(VelociraptorForestClaws, 40000)                                     \
  MEMBER(VelociraptorBattleZoneClaws, 50000)                                 \
  MEMBER(VelociraptorTutorialClaws, 60000)                                   \
  MEMBER(VelociraptorHubClaws, 65000)                                        \
  MEMBER(StegosaurusJaws, 70000)                                             \
  MEMBER(TRexIslandJaws, 80000)                                              \
  MEMBER(TRexBattleZoneJaws, 90000)                                          \
  MEMBER(DogForestClaws, 100000)                                             \
  MEMBER(DogBattleZoneClaws, 110000)                                         \
  MEMBER(ParasaurolophusForestClaws, 120000)                                 \
  MEMBER(None, 2147483647) /* INT32_MAX, so every real weapon compares below None */
// A value-initialised id is `PlayerAxe001`, not `None`, so a field meant to start without a weapon
// has to be set to `None` explicitly. `None` is also the largest value the underlying type can
// hold, so adding to its integer overflows; test for it before doing tier arithmetic. C++ accepts
// two enumerators with the same number, which would then compare equal, so a repeated number in
// the list is not reported here.
enum class WeaponId : std::int32_t { WEAPON_ID_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Common::ConstantsAndEnums

// Second use of each list, so its macro has to stay defined up to this point; it is dropped right
// after to keep it from leaking into including code.
ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::WeaponType, WEAPON_TYPE_MEMBERS)
#undef WEAPON_TYPE_MEMBERS

ENGINE_ENUM_NAMES_OF(Common::ConstantsAndEnums::WeaponId, WEAPON_ID_MEMBERS)
#undef WEAPON_ID_MEMBERS
