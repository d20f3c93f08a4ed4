#pragma once
// Where a value reference takes its number from, and the small enumerations that go with it.
// Content stores the integers: neither the values nor the names may change.
#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::DataStructures::NumberVariables {

#define USE_CHOICE_MEMBERS(MEMBER)                                               \
  MEMBER(Constant, 0)          /* the reference's own constantValue */           \
  MEMBER(DataVariable, 1)      /* a shared numeric data asset */                 \
  MEMBER(MemoryVariable, 2)    /* the reference's own runtime slot */            \
  MEMBER(ComponentVariable, 3) /* a numeric component on a scene object */       \
  MEMBER(PrefsStore, 4)        /* a key of the persistent key-value store */     \
  MEMBER(FormulaExtended, 5)   /* a balance formula with per-holder overrides */ \
  MEMBER(LevelEnterCount, 6)   /* how many times a level has been entered */
enum class UseChoice : std::int32_t { USE_CHOICE_MEMBERS(ENGINE_ENUM_MEMBER) };

// How a PrefsStore reference reads and writes its key, and which member a choice reads.
#define DATA_TYPE_MEMBERS(MEMBER) \
  MEMBER(Int, 0)                  \
  MEMBER(Float, 1)                \
  MEMBER(FormulaOrAny, 2)
enum class DataType : std::int32_t { DATA_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

// There is no member 0: a comparison left at 0 is always false.
#define COMPARISON_TYPE_MEMBERS(MEMBER) \
  MEMBER(Equals, 1)                     \
  MEMBER(NotEqual, 2)                   \
  MEMBER(Greater, 3)                    \
  MEMBER(Less, 4)                       \
  MEMBER(LessOrEqual, 5)                \
  MEMBER(GreaterOrEqual, 6)
enum class ComparisonType : std::int32_t { COMPARISON_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

}  // namespace Common::DataStructures::NumberVariables

ENGINE_ENUM_NAMES_OF(Common::DataStructures::NumberVariables::UseChoice, USE_CHOICE_MEMBERS)
#undef USE_CHOICE_MEMBERS

ENGINE_ENUM_NAMES_OF(Common::DataStructures::NumberVariables::DataType, DATA_TYPE_MEMBERS)
#undef DATA_TYPE_MEMBERS

ENGINE_ENUM_NAMES_OF(Common::DataStructures::NumberVariables::ComparisonType, COMPARISON_TYPE_MEMBERS)
#undef COMPARISON_TYPE_MEMBERS
