#pragma once
// One variable of a shared formula replaced by a holder's own value.
#include <string>

#include "game/Common/BalanceScripts/FormulaExtended.h"
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"

namespace Common::BalanceScripts {

struct OverridenVariable {
  std::string name;  // a key of the formula's dictionary
  DataStructures::NumberVariables::NumericReference reference;
  // Editing aid: the record this entry belongs to, kept pointing at the owner when the owner is
  // copied. Game code never needs it.
  FormulaExtended* balanceFormulaExtended = nullptr;

  static void Reflect(Engine::TypeBuilder<OverridenVariable>& t);
};

}  // namespace Common::BalanceScripts
