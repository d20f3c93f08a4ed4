#pragma once
// A group of conditions joined by AND or OR, evaluated in order and only as far as needed: the
// first false ends an And, the first true ends an Or. An empty group holds. Setting the group
// sets every element (Set(): each to its own expected value).
#include <utility>
#include <vector>

#include "engine/Core/EnumNames.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/DataStructures/NumberVariables/IBool.h"
#include "game/Gameplay/Tutorial/ProgressVariable.h"

namespace Gameplay::Tutorial {

#define OPERATOR_TYPE_MEMBERS(MEMBER) \
  MEMBER(And, 0)                      \
  MEMBER(Or, 1)
enum class OperatorType : std::int32_t { OPERATOR_TYPE_MEMBERS(ENGINE_ENUM_MEMBER) };

template <class T>
struct BoolVariables : Common::DataStructures::NumberVariables::IBool {
  std::vector<T> variables;
  OperatorType operatorType = OperatorType::And;

  BoolVariables() = default;
  explicit BoolVariables(std::vector<T> elements, OperatorType op = OperatorType::And)
      : variables(std::move(elements)), operatorType(op) {}

  [[nodiscard]] const std::vector<T>& Variables() const noexcept { return variables; }

  [[nodiscard]] bool Value() const override { return operatorType == OperatorType::Or ? Or() : And(); }
  [[nodiscard]] bool Or() const {
    if (variables.empty()) return true;
    for (const T& v : variables)
      if (v.Value()) return true;
    return false;
  }
  [[nodiscard]] bool And() const {
    for (const T& v : variables)
      if (!v.Value()) return false;
    return true;
  }
  void Set() override {
    for (T& v : variables) v.Set();
  }
  void Set(bool value) override {
    for (T& v : variables) v.Set(value);
  }

  static void Reflect(Engine::TypeBuilder<BoolVariables>& t) {
    t.Field("variables", &BoolVariables::variables).Field("operatorType", &BoolVariables::operatorType);
  }
};

using ProgressVariables = BoolVariables<ProgressVariable>;

// A group of groups; the plain-array form wraps the variables into one inner group.
struct ProgressVariablesNested final : BoolVariables<ProgressVariables> {
  using BoolVariables<ProgressVariables>::BoolVariables;
  explicit ProgressVariablesNested(std::vector<ProgressVariable> plain)
      : BoolVariables<ProgressVariables>({ProgressVariables(std::move(plain))}) {}

  static void Reflect(Engine::TypeBuilder<ProgressVariablesNested>& t) {
    t.Field("variables", &ProgressVariablesNested::variables)
        .Field("operatorType", &ProgressVariablesNested::operatorType);
  }
};

}  // namespace Gameplay::Tutorial

ENGINE_ENUM_NAMES_OF(Gameplay::Tutorial::OperatorType, OPERATOR_TYPE_MEMBERS)
#undef OPERATOR_TYPE_MEMBERS
