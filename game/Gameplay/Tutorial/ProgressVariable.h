#pragma once
// One designer-configured fact of world progress, both a test and a setter: a world flag by name,
// a building's unlocked or constructed fact, a blockage's cleaned fact, a numeric comparison, or
// "the current level is X". Value() holds when the fact equals `shouldBe` (a comparison: when it
// is true); Set() writes `shouldBe`. Only the fields the `type` needs are read.
//
// World flags are those of the live record (TutorialStages::Triggers()); setting one does not
// save it, whoever sets it saves (the tutorial saves after every success).
#include <string>

#include "engine/Core/EnumNames.h"
#include "game/Common/ConstantsAndEnums/Enums.h"
#include "game/Common/ConstantsAndEnums/LevelName.h"
#include "game/Common/DataStructures/NumberVariables/IBool.h"
#include "game/Common/DataStructures/NumberVariables/NumericComparison.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Gameplay::Tutorial {

struct WorldTriggers;

#define CONDITION_TYPE_MEMBERS(MEMBER) \
  MEMBER(WorldTriggerVar, 0)           \
  MEMBER(Building, 1)                  \
  MEMBER(BlockageCleared, 2)           \
  MEMBER(NumericVar, 3)                \
  MEMBER(Level, 4)
enum class ConditionType : std::int32_t { CONDITION_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };
#define BUILDING_STATE_MEMBERS(MEMBER) \
  MEMBER(Unlocked, 0)                  \
  MEMBER(Constructed, 1)
enum class BuildingState : std::int32_t { BUILDING_STATE_MEMBERS(ENGINE_ENUM_MEMBER) };

struct ProgressVariable final : Common::DataStructures::NumberVariables::IBool {
  ConditionType type = ConditionType::WorldTriggerVar;
  Common::ConstantsAndEnums::Enums::BuildingType buildingType =
      Common::ConstantsAndEnums::Enums::BuildingType::BlacksmithHub01;
  Common::ConstantsAndEnums::Enums::BlockageType blockageType = Common::ConstantsAndEnums::Enums::BlockageType::None;
  Common::DataStructures::NumberVariables::NumericComparison numericComparison;
  std::string variableName;
  BuildingState state = BuildingState::Unlocked;
  Common::ConstantsAndEnums::LevelName level = Common::ConstantsAndEnums::LevelName::Hub;
  bool shouldBe = false;

  // ---- building one in code
  [[nodiscard]] static ProgressVariable Flag(std::string name, bool shouldBe);
  [[nodiscard]] static ProgressVariable Building(Common::ConstantsAndEnums::Enums::BuildingType type,
                                                 BuildingState state, bool shouldBe);
  [[nodiscard]] static ProgressVariable Blockage(Common::ConstantsAndEnums::Enums::BlockageType type, bool shouldBe);
  [[nodiscard]] static ProgressVariable Numeric(Common::DataStructures::NumberVariables::NumericComparison comparison);
  [[nodiscard]] static ProgressVariable InLevel(Common::ConstantsAndEnums::LevelName level, bool shouldBe = true);

  // The raw fact. A flag name the record does not have is a content fault: logged, false.
  [[nodiscard]] bool Evaluate() const;
  [[nodiscard]] bool Value() const override;
  void Set() override { Set(shouldBe); }
  // Flag, building and blockage facts only; a comparison or a level cannot be set.
  void Set(bool value) override;
  void SetBuilding(WorldTriggers& worldTriggers, bool value) const;
  [[nodiscard]] bool ValueBuilding() const;
  [[nodiscard]] ProgressVariable Clone() const { return *this; }
  // A label for tools: "WorldTriggers.isTutorialDone == True", "Building MainBuilding Constructed == False".
  [[nodiscard]] std::string ToString() const;

  // The record flags are read from and written to: the tutorial stages' live record unless
  // another is set here (tools and tests); null restores the default.
  static void SetWorldTriggers(WorldTriggers* worldTriggers) noexcept;
  [[nodiscard]] static WorldTriggers* LiveWorldTriggers();

  static void Reflect(Engine::TypeBuilder<ProgressVariable>& t);
};

}  // namespace Gameplay::Tutorial

ENGINE_ENUM_NAMES_OF(Gameplay::Tutorial::ConditionType, CONDITION_TYPE_MEMBERS)
#undef CONDITION_TYPE_MEMBERS
ENGINE_ENUM_NAMES_OF(Gameplay::Tutorial::BuildingState, BUILDING_STATE_MEMBERS)
#undef BUILDING_STATE_MEMBERS
