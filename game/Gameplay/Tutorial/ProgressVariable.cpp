/*
 * Tests and writes one fact of world progress, picked by the condition's type. Value() compares
 * the raw fact from Evaluate() with the expected value, while Set() writes the fact straight into
 * the record. Both reach that record through LiveWorldTriggers(), which prefers an override over
 * the tutorial stages' own record. A record that cannot be reached is logged; reads then give
 * false and writes do nothing.
 */
#include "game/Gameplay/Tutorial/ProgressVariable.h"

#include <fmt/format.h>

#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/CurrentLevel/ICurrentLevelService.h"
#include "game/Gameplay/Tutorial/TutorialStages.h"
#include "game/Gameplay/Tutorial/WorldTriggers.h"

namespace Gameplay::Tutorial {
namespace {

// Returns a reference to the pointer, so the same function serves for reading and assigning. The
// static is created on first use, which avoids depending on initialization order between files.
WorldTriggers*& WorldTriggersOverride() {
  static WorldTriggers* worldTriggers = nullptr;
  return worldTriggers;
}

std::string_view TrueFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

// The factories fill only the fields their type reads; the rest keep the defaults from the
// declaration.
ProgressVariable ProgressVariable::Flag(std::string name, bool expected) {
  ProgressVariable v;
  v.type = ConditionType::WorldTriggerVar;
  v.variableName = std::move(name);
  v.shouldBe = expected;
  return v;
}

ProgressVariable ProgressVariable::Building(Common::ConstantsAndEnums::Enums::BuildingType building,
                                            BuildingState buildingState, bool expected) {
  ProgressVariable v;
  v.type = ConditionType::Building;
  v.buildingType = building;
  v.state = buildingState;
  v.shouldBe = expected;
  return v;
}

ProgressVariable ProgressVariable::Blockage(Common::ConstantsAndEnums::Enums::BlockageType blockage, bool expected) {
  ProgressVariable v;
  v.type = ConditionType::BlockageCleared;
  v.blockageType = blockage;
  v.shouldBe = expected;
  return v;
}

// Takes no expected value, because Value() returns the comparison's own result; shouldBe stays
// false and has no effect here.
ProgressVariable ProgressVariable::Numeric(Common::DataStructures::NumberVariables::NumericComparison comparison) {
  ProgressVariable v;
  v.type = ConditionType::NumericVar;
  v.numericComparison = std::move(comparison);
  return v;
}

ProgressVariable ProgressVariable::InLevel(Common::ConstantsAndEnums::LevelName levelName, bool expected) {
  ProgressVariable v;
  v.type = ConditionType::Level;
  v.level = levelName;
  v.shouldBe = expected;
  return v;
}

// The pointer is kept without ownership, so the record has to outlive its use here or be replaced
// with null first.
void ProgressVariable::SetWorldTriggers(WorldTriggers* worldTriggers) noexcept {
  WorldTriggersOverride() = worldTriggers;
}

// An override wins without the tutorial stages being looked up at all. The result can be null when
// there is neither an override nor a stages asset, so callers have to check it.
WorldTriggers* ProgressVariable::LiveWorldTriggers() {
  if (WorldTriggers* set = WorldTriggersOverride()) return set;
  TutorialStages* stages = TutorialStages::Instance();
  return stages ? &stages->Triggers() : nullptr;
}

namespace {

// The live record, or null with one error naming what could not be reached.
WorldTriggers* RecordFor(const ProgressVariable& variable) {
  // Looked up on every call and not cached, so a changed override or asset database takes effect
  // at once.
  WorldTriggers* record = ProgressVariable::LiveWorldTriggers();
  if (!record)
    Engine::Log::Error("Progress variable " + variable.ToString() +
                       " has no world flags to read (no tutorial stages).");
  return record;
}

}  // namespace

// Ignores shouldBe; callers wanting the condition's outcome use Value().
bool ProgressVariable::Evaluate() const {
  switch (type) {
    case ConditionType::WorldTriggerVar: {
      // The name is resolved before the record is fetched, so an unknown flag is reported as such
      // even when no record is available.
      const auto flag = WorldTriggers::FlagByName(variableName);
      if (!flag) {
        Engine::Log::Error(fmt::format("Progress variable names '{}', which is no world flag.", variableName));
        return false;
      }
      const WorldTriggers* record = RecordFor(*this);
      return record && record->Get(*flag);
    }
    case ConditionType::Building:
      return ValueBuilding();
    case ConditionType::BlockageCleared: {
      WorldTriggers* record = RecordFor(*this);
      return record && record->IsBlockageCleaned(blockageType);
    }
    case ConditionType::NumericVar:
      return numericComparison.Value();
    case ConditionType::Level:
      return Common::CurrentLevel::CurrentLevelName() == level;
  }
  // Reached only when type holds a number outside the enum, which then reads as false.
  return false;
}

bool ProgressVariable::ValueBuilding() const {
  WorldTriggers* record = RecordFor(*this);
  if (!record) return false;
  switch (state) {
    case BuildingState::Unlocked:
      return record->IsBuildingUnlocked(buildingType);
    case BuildingState::Constructed:
      return record->IsBuildingConstructed(buildingType);
  }
  return false;
}

// A comparison skips the shouldBe test, since its default of false would invert the result. For
// the others, a fact of false with shouldBe false holds. The same goes for a fact that could not
// be read: Evaluate() gives false, so a condition expecting false holds.
bool ProgressVariable::Value() const {
  if (type == ConditionType::NumericVar) return numericComparison.Value();
  return Evaluate() == shouldBe;
}

// Takes the record by reference, leaving the null check to the caller. It is const because it
// changes the record and not this condition.
void ProgressVariable::SetBuilding(WorldTriggers& worldTriggers, bool value) const {
  switch (state) {
    case BuildingState::Constructed:
      worldTriggers.SetBuildingConstructed(buildingType, value);
      break;
    case BuildingState::Unlocked:
      worldTriggers.SetBuildingUnlocked(buildingType, value);
      break;
  }
}

void ProgressVariable::Set(bool value) {
  switch (type) {
    case ConditionType::BlockageCleared:
      if (WorldTriggers* record = RecordFor(*this)) record->SetBlockageCleaned(blockageType, value);
      return;
    case ConditionType::Building:
      if (WorldTriggers* record = RecordFor(*this)) SetBuilding(*record, value);
      return;
    case ConditionType::WorldTriggerVar: {
      // Logged ahead of the lookup, so this line records the request and not a completed write.
      Engine::Log::Info(fmt::format("WorldTriggers.{} = {}", variableName, TrueFalse(value)));
      const auto flag = WorldTriggers::FlagByName(variableName);
      if (!flag) {
        Engine::Log::Error(fmt::format("Progress variable names '{}', which is no world flag.", variableName));
        return;
      }
      if (WorldTriggers* record = RecordFor(*this)) record->Set(*flag, value);
      return;
    }
    // Neither has a fact in the record to write, so a mixed group can be set as a whole and these
    // elements are passed over quietly.
    case ConditionType::NumericVar:
    case ConditionType::Level:
      return;
  }
}

// Shows the expected value, not the current one, and never touches the record. RecordFor() relies
// on that, as it calls this while reporting that the record is missing.
std::string ProgressVariable::ToString() const {
  switch (type) {
    case ConditionType::WorldTriggerVar:
      return fmt::format("WorldTriggers.{} == {}", variableName, TrueFalse(shouldBe));
    case ConditionType::Building:
      return fmt::format("Building {} {} == {}", Engine::EnumToString(buildingType), Engine::EnumToString(state),
                         TrueFalse(shouldBe));
    case ConditionType::BlockageCleared:
      return fmt::format("Blockage {} cleaned == {}", Engine::EnumToString(blockageType), TrueFalse(shouldBe));
    case ConditionType::NumericVar:
      return numericComparison.ToString();
    case ConditionType::Level:
      return fmt::format("Level {} == {}", Engine::EnumToString(level), TrueFalse(shouldBe));
  }
  return Engine::EnumToString(type);
}

void ProgressVariable::Reflect(Engine::TypeBuilder<ProgressVariable>& t) {
  t.Field("type", &ProgressVariable::type)
      .Field("buildingType", &ProgressVariable::buildingType)
      .Field("blockageType", &ProgressVariable::blockageType)
      .Field("numericComparison", &ProgressVariable::numericComparison)
      .Field("variableName", &ProgressVariable::variableName)
      .Field("state", &ProgressVariable::state)
      .Field("level", &ProgressVariable::level)
      .Field("shouldBe", &ProgressVariable::shouldBe);
}

}  // namespace Gameplay::Tutorial
