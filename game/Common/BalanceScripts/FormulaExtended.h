#pragma once
// A shared balance formula evaluated with some of its variables temporarily replaced by the
// holder's own values (an enemy's level, a template's base number). Also the FormulaExtended
// source of NumericReference.
#include <vector>

#include "engine/Core/Object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Common::BalanceScripts {

class BalanceFormula;
struct OverridenVariable;  // OverridenVariable.h; include it to touch overridenVariables

struct FormulaExtended {
  Engine::Ref<BalanceFormula> formula;
  bool overrideVariables = false;
  std::vector<OverridenVariable> overridenVariables;

  // Out of line: OverridenVariable holds a NumericReference, which holds a FormulaExtended.
  FormulaExtended();
  ~FormulaExtended();
  FormulaExtended(const FormulaExtended& other);
  FormulaExtended(FormulaExtended&& other) noexcept;
  FormulaExtended& operator=(const FormulaExtended& other);
  FormulaExtended& operator=(FormulaExtended&& other) noexcept;

  // The formula's value; with overrides on, evaluated between two SwapValues() calls, so the
  // formula's dictionary and the overrides hold their own values again afterwards (unless a
  // setter truncated or ignored a value). A formula that fails logs and reads as its fallback
  // (BalanceFormula::GetValue); with no formula set the read logs and gives 0.
  [[nodiscard]] float GetValue();
  // GetValue() rounded to nearest, halves to even; a value no int can hold logs, naming the
  // formula, and gives BalanceFormula::kFallbackInt.
  [[nodiscard]] int GetIntValue();
  [[nodiscard]] bool Valid() const noexcept { return static_cast<bool>(formula); }
  // Editing aid: appends an empty override linked back to this record.
  void AddVariable();
  // Exchanges each override's value with the formula dictionary's entry of the same name, in
  // array order, through the references' own setters (a Constant entry logs "Constant value
  // modified", a DataVariable entry writes its shared asset).
  void SwapValues();

  static void Reflect(Engine::TypeBuilder<FormulaExtended>& t);

private:
  void RelinkOverrides() noexcept;
};

}  // namespace Common::BalanceScripts
