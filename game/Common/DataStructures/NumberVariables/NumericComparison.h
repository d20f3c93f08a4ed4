#pragma once
// A condition over two designer numbers, "value <op> compareTo", read on every check.
#include <string>

#include "game/Common/DataStructures/NumberVariables/IBool.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"
#include "game/Common/DataStructures/NumberVariables/UseChoice.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Common::DataStructures::NumberVariables {

struct NumericComparison final : IBool {
  NumericReference value;
  ComparisonType comparisonType = ComparisonType::Equals;
  NumericReference compareTo;

  // Reads value, then compareTo; Equals and NotEqual compare the floats exactly. A
  // comparisonType outside 1..6 is false.
  [[nodiscard]] bool Value() const override;
  // A comparison cannot be assigned: both do nothing.
  void Set() override {}
  void Set(bool) override {}

  // "==", "!=", ">", "<", "<=", ">=" for 1..6; "" otherwise.
  [[nodiscard]] std::string GetSymbol() const;
  // The text of value, the symbol and the text of compareTo: "3>=5".
  [[nodiscard]] std::string ToString() const;
  [[nodiscard]] NumericComparison Clone() const { return *this; }

  static void Reflect(Engine::TypeBuilder<NumericComparison>& t);
};

}  // namespace Common::DataStructures::NumberVariables
