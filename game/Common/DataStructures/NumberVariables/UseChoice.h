#pragma once
// Where a value reference takes its number from, and the small enumerations that go with it.
// Content stores the integers: neither the values nor the names may change.
#include <cstdint>

#include "engine/Core/EnumNames.h"

namespace Common::DataStructures::NumberVariables {

enum class UseChoice : std::int32_t {
  Constant = 0,           // the reference's own constantValue
  DataVariable = 1,       // a shared numeric data asset
  MemoryVariable = 2,     // the reference's own runtime slot
  ComponentVariable = 3,  // a numeric component on a scene object
  PrefsStore = 4,         // a key of the persistent key-value store
  FormulaExtended = 5,    // a balance formula with per-holder overrides
  LevelEnterCount = 6,    // how many times a level has been entered
};

// How a PrefsStore reference reads and writes its key, and which member a choice reads.
enum class DataType : std::int32_t {
  Int = 0,
  Float = 1,
  FormulaOrAny = 2,
};

// There is no member 0: a comparison left at 0 is always false.
enum class ComparisonType : std::int32_t {
  Equals = 1,
  NotEqual = 2,
  Greater = 3,
  Less = 4,
  LessOrEqual = 5,
  GreaterOrEqual = 6,
};

}  // namespace Common::DataStructures::NumberVariables

ENGINE_ENUM_NAMES(Common::DataStructures::NumberVariables::UseChoice,
                  {Common::DataStructures::NumberVariables::UseChoice::Constant, "Constant"},
                  {Common::DataStructures::NumberVariables::UseChoice::DataVariable, "DataVariable"},
                  {Common::DataStructures::NumberVariables::UseChoice::MemoryVariable, "MemoryVariable"},
                  {Common::DataStructures::NumberVariables::UseChoice::ComponentVariable, "ComponentVariable"},
                  {Common::DataStructures::NumberVariables::UseChoice::PrefsStore, "PrefsStore"},
                  {Common::DataStructures::NumberVariables::UseChoice::FormulaExtended, "FormulaExtended"},
                  {Common::DataStructures::NumberVariables::UseChoice::LevelEnterCount, "LevelEnterCount"})

ENGINE_ENUM_NAMES(Common::DataStructures::NumberVariables::DataType,
                  {Common::DataStructures::NumberVariables::DataType::Int, "Int"},
                  {Common::DataStructures::NumberVariables::DataType::Float, "Float"},
                  {Common::DataStructures::NumberVariables::DataType::FormulaOrAny, "FormulaOrAny"})

ENGINE_ENUM_NAMES(Common::DataStructures::NumberVariables::ComparisonType,
                  {Common::DataStructures::NumberVariables::ComparisonType::Equals, "Equals"},
                  {Common::DataStructures::NumberVariables::ComparisonType::NotEqual, "NotEqual"},
                  {Common::DataStructures::NumberVariables::ComparisonType::Greater, "Greater"},
                  {Common::DataStructures::NumberVariables::ComparisonType::Less, "Less"},
                  {Common::DataStructures::NumberVariables::ComparisonType::LessOrEqual, "LessOrEqual"},
                  {Common::DataStructures::NumberVariables::ComparisonType::GreaterOrEqual, "GreaterOrEqual"})
