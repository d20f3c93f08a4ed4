/*
 * Evaluates a comparison between two numeric references and renders it as text. Value() and
 * GetSymbol() switch over the same comparisonType values, so a new operator needs a case in both.
 */
#include "game/Common/DataStructures/NumberVariables/NumericComparison.h"

#include <fmt/format.h>

#include "engine/Reflection/Reflection.h"

namespace Common::DataStructures::NumberVariables {

bool NumericComparison::Value() const {
  // Both sides are read before the switch, so an unset source is logged even when comparisonType
  // is unknown.
  const float a = value.Value();
  const float b = compareTo.Value();
  switch (comparisonType) {
    case ComparisonType::Equals:
      // If either side is NaN, this is false and NotEqual is true.
      return a == b;
    case ComparisonType::NotEqual:
      return a != b;
    case ComparisonType::Greater:
      return a > b;
    case ComparisonType::Less:
      return a < b;
    case ComparisonType::LessOrEqual:
      return a <= b;
    case ComparisonType::GreaterOrEqual:
      return a >= b;
    default:
      return false;
  }
}

std::string NumericComparison::GetSymbol() const {
  switch (comparisonType) {
    case ComparisonType::Equals:
      return "==";
    case ComparisonType::NotEqual:
      return "!=";
    case ComparisonType::Greater:
      return ">";
    case ComparisonType::Less:
      return "<";
    case ComparisonType::LessOrEqual:
      return "<=";
    case ComparisonType::GreaterOrEqual:
      return ">=";
    default:
      return "";
  }
}

// Operands print as their references do: a data variable shows its asset name, not its number, as
// in "Health>=5".
std::string NumericComparison::ToString() const {
  return fmt::format("{0}{1}{2}", value.ToString(), GetSymbol(), compareTo.ToString());
}

void NumericComparison::Reflect(Engine::TypeBuilder<NumericComparison>& t) {
  t.Field("value", &NumericComparison::value)
      .Field("comparisonType", &NumericComparison::comparisonType)
      .Field("compareTo", &NumericComparison::compareTo);
}

}  // namespace Common::DataStructures::NumberVariables
