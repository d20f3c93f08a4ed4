/*
 * Reads a shared formula as if some of its variables held this record's values. A read swaps the
 * overrides into the formula's own dictionary, evaluates, then swaps back, so until the second
 * swap every other reader of that formula would see the overridden numbers too. With overrides off
 * or none listed, the formula is read directly and its dictionary stays untouched. Copies and
 * moves relink the override entries, which point back at their holder.
 */
#include "game/Common/BalanceScripts/FormulaExtended.h"

#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/BalanceScripts/OverridenVariable.h"

namespace Common::BalanceScripts {

FormulaExtended::FormulaExtended() = default;
FormulaExtended::~FormulaExtended() = default;

FormulaExtended::FormulaExtended(const FormulaExtended& other)
    : formula(other.formula), overrideVariables(other.overrideVariables), overridenVariables(other.overridenVariables) {
  RelinkOverrides();
}

// The moved entries still point at the source record, so they are relinked just as after a copy.
FormulaExtended::FormulaExtended(FormulaExtended&& other) noexcept
    : formula(std::move(other.formula)),
      overrideVariables(other.overrideVariables),
      overridenVariables(std::move(other.overridenVariables)) {
  RelinkOverrides();
}

FormulaExtended& FormulaExtended::operator=(const FormulaExtended& other) {
  if (this != &other) {
    formula = other.formula;
    overrideVariables = other.overrideVariables;
    overridenVariables = other.overridenVariables;
    RelinkOverrides();
  }
  return *this;
}

FormulaExtended& FormulaExtended::operator=(FormulaExtended&& other) noexcept {
  if (this != &other) {
    formula = std::move(other.formula);
    overrideVariables = other.overrideVariables;
    overridenVariables = std::move(other.overridenVariables);
    RelinkOverrides();
  }
  return *this;
}

// Only links already set are redirected to this record; an entry with a null link keeps it.
void FormulaExtended::RelinkOverrides() noexcept {
  for (OverridenVariable& entry : overridenVariables)
    if (entry.balanceFormulaExtended) entry.balanceFormulaExtended = this;
}

float FormulaExtended::GetValue() {
  BalanceFormula* target = formula.Get();
  if (!target) {
    Engine::Log::Error("FormulaExtended has no formula set; reading 0.");
    return 0.0f;
  }
  if (!overrideVariables || overridenVariables.empty()) return target->GetValue();
  // For example, with lvl 1 in the dictionary and an override of 5, this leaves 5 in the
  // dictionary and 1 in the override; the swap after evaluation reverses it.
  SwapValues();
  float result = 0.0f;
  try {
    result = target->GetValue();
  } catch (...) {
    SwapValues();  // or the shared formula would keep this holder's values
    throw;
  }
  SwapValues();
  return result;
}

// By the time the value is rounded the overrides are already swapped back, which is harmless
// because ToWhole works on the number passed in. A result of 2.5 gives 2, and 3.5 gives 4.
int FormulaExtended::GetIntValue() {
  const float value = GetValue();
  BalanceFormula* target = formula.Get();
  return target ? target->ToWhole(value) : 0;
}

void FormulaExtended::SwapValues() {
  BalanceFormula* target = formula.Get();
  if (!target) return;
  for (OverridenVariable& entry : overridenVariables) {
    const DataStructures::NumberVariables::NumericReference* current = target->variables.Find(entry.name);
    // An unmatched name is skipped and the remaining overrides still apply. A read calls this
    // function twice, so it logs the error twice.
    if (!current) {
      Engine::Log::Error("Formula '" + target->name() + "' has no variable '" + entry.name + "' to override.");
      continue;
    }
    // A copy of the dictionary's record, written through its own setter and stored back.
    DataStructures::NumberVariables::NumericReference copy = *current;
    // Both values are taken before either setter runs, otherwise the second write would store the
    // value just written.
    const float a = entry.reference.Value();
    const float b = copy.Value();
    copy.SetValue(a);
    entry.reference.SetValue(b);
    target->variables.Set(entry.name, std::move(copy));
  }
}

void FormulaExtended::AddVariable() {
  OverridenVariable entry;
  entry.balanceFormulaExtended = this;
  overridenVariables.push_back(std::move(entry));
}

void FormulaExtended::Reflect(Engine::TypeBuilder<FormulaExtended>& t) {
  t.Field("formula", &FormulaExtended::formula)
      .Field("overrideVariables", &FormulaExtended::overrideVariables)
      .Field("overridenVariables", &FormulaExtended::overridenVariables);
}

void OverridenVariable::Reflect(Engine::TypeBuilder<OverridenVariable>& t) {
  t.Field("name", &OverridenVariable::name).Field("reference", &OverridenVariable::reference);
}

}  // namespace Common::BalanceScripts
