/*
 * Resolves one number from whichever source useChoice selects: a constant, an asset, a memory
 * slot, a component, a stored preference, a formula or a level-enter counter. The factories fill
 * only the fields their source needs, and Value() and SetValue() switch on the choice at each
 * call. Asset values can be frozen by CacheValue(), while the counter is one callback shared by
 * all references. A new source needs a case in Value(), and in SetValue() and ToString() if it can
 * be written or shown.
 */
#include "game/Common/DataStructures/NumberVariables/NumericReference.h"

#include <stdexcept>

#include "engine/Core/Log.h"
#include "engine/Reflection/Reflection.h"
#include "engine/Store/Prefs.h"
#include "game/Common/BalanceScripts/BalanceFormula.h"
#include "game/Common/BalanceScripts/OverridenVariable.h"
#include "game/Common/DataStructures/NumberVariables/FloatReference.h"
#include "game/Common/DataStructures/NumberVariables/FloatVariable.h"
#include "game/Common/DataStructures/NumberVariables/NumberConversions.h"
#include "game/Common/DataStructures/NumberVariables/NumericComponent.h"
#include "game/Common/DataStructures/NumberVariables/NumericDataAsset.h"
#include "game/Common/DataStructures/NumberVariables/VariableReference.h"

namespace Common::DataStructures::NumberVariables {
namespace {

// One source serves every reference. As a function-local static it is built on first use, so it
// does not depend on the initialization order of other globals.
NumericReference::LevelEnterCountSource& LevelEnterCounter() {
  static NumericReference::LevelEnterCountSource source;
  return source;
}

void ReportMissing(const char* what) {
  Engine::Log::Error(std::string("NumericReference uses ") + what + " but has none set; reading 0.");
}

}  // namespace

NumericReference NumericReference::Constant(float value) {
  NumericReference n;
  n.constantValue = value;
  return n;
}

// Passing cache as true only sets the flag and reads nothing; call CacheValue() before relying on
// Value().
NumericReference NumericReference::Data(NumericDataAsset* asset, bool cache) {
  NumericReference n;
  n.useChoice = UseChoice::DataVariable;
  n.dataVariable.Reset(asset);
  n.cacheValue = cache;
  return n;
}

NumericReference NumericReference::Memory(float value) {
  NumericReference n;
  n.useChoice = UseChoice::MemoryVariable;
  n.memoryVariable = value;
  return n;
}

NumericReference NumericReference::Component(NumericComponent* component) {
  NumericReference n;
  n.useChoice = UseChoice::ComponentVariable;
  n.componentVariable.Reset(component);
  return n;
}

// Only Int and Float reach the store; with another type, reads give 0 and writes are dropped
// silently.
NumericReference NumericReference::Prefs(std::string key, DataType type) {
  NumericReference n;
  n.useChoice = UseChoice::PrefsStore;
  n.prefsStoreKey = std::move(key);
  n.dataType = type;
  return n;
}

NumericReference NumericReference::Formula(BalanceScripts::FormulaExtended formula) {
  NumericReference n;
  n.useChoice = UseChoice::FormulaExtended;
  n.formulaExtended = std::move(formula);
  return n;
}

NumericReference NumericReference::LevelEnter(ConstantsAndEnums::LevelName level) {
  NumericReference n;
  n.useChoice = UseChoice::LevelEnterCount;
  n.levelName = level;
  return n;
}

float NumericReference::Value() const {
  switch (useChoice) {
    case UseChoice::Constant:
      return constantValue;
    case UseChoice::DataVariable:
      // Returns before the asset is looked at, so later changes to it stay unseen until the next
      // CacheValue().
      if (cacheValue) return _cachedValue;
      if (NumericDataAsset* asset = dataVariable.Get()) return asset->GetValue();
      ReportMissing("DataVariable");
      return 0.0f;
    case UseChoice::MemoryVariable:
      return memoryVariable;
    case UseChoice::ComponentVariable:
      if (NumericComponent* component = componentVariable.Get()) return component->Value();
      ReportMissing("ComponentVariable");
      return 0.0f;
    case UseChoice::PrefsStore:
      switch (dataType) {
        case DataType::Int:
          // A missing key reads as the default 0 and logs nothing.
          return static_cast<float>(Engine::Prefs::Store().GetInt(prefsStoreKey, 0));
        case DataType::Float:
          return Engine::Prefs::Store().GetFloat(prefsStoreKey, 0.0f);
        default:
          return 0.0f;
      }
    case UseChoice::FormulaExtended:
      if (formulaExtended.Valid()) return formulaExtended.GetValue();
      ReportMissing("FormulaExtended");
      return 0.0f;
    case UseChoice::LevelEnterCount:
      // The counter is tested before the call because it stays empty until
      // SetLevelEnterCountSource() connects one.
      if (const LevelEnterCountSource& counter = LevelEnterCounter()) return static_cast<float>(counter(levelName));
      Engine::Log::Error("NumericReference uses LevelEnterCount for " + Engine::EnumToString(levelName) +
                         ", but no level-enter counter is connected; reading 0.");
      return 0.0f;
    default:
      return 0.0f;
  }
}

void NumericReference::SetValue(float value) {
  switch (useChoice) {
    case UseChoice::Constant:
      // Stores the new constant with a warning, the same policy as IntReference; FloatReference
      // would keep the old one.
      WriteConstant<ConstantWrite::WarnAndStore>(constantValue, value);
      break;
    case UseChoice::DataVariable:
      // Writes the asset but not _cachedValue: with 5 cached, SetValue(8) changes the asset while
      // Value() still gives 5 until CacheValue() runs.
      if (NumericDataAsset* asset = dataVariable.Get())
        asset->SetValue(value);
      else
        Engine::Log::Error("NumericReference uses DataVariable but has none set; the write is lost.");
      break;
    case UseChoice::MemoryVariable:
      memoryVariable = value;
      break;
    case UseChoice::ComponentVariable:
      if (NumericComponent* component = componentVariable.Get())
        component->SetValue(value);
      else
        Engine::Log::Error("NumericReference uses ComponentVariable but has none set; the write is lost.");
      break;
    case UseChoice::PrefsStore:
      // Int preferences truncate, so 2.9 is stored as 2, although ToInt() would round it to 3.
      if (dataType == DataType::Int)
        Engine::Prefs::Store().SetInt(prefsStoreKey, TruncateToInt(value));
      else if (dataType == DataType::Float)
        Engine::Prefs::Store().SetFloat(prefsStoreKey, value);
      break;
    default:
      break;  // formulas and counters cannot be assigned
  }
}

// Does nothing unless caching is on and the source is an asset. If the asset is unset, the error
// is logged and the previous cached number stays.
void NumericReference::CacheValue() {
  if (!cacheValue || useChoice != UseChoice::DataVariable) return;
  if (NumericDataAsset* asset = dataVariable.Get())
    _cachedValue = asset->GetValue();
  else
    ReportMissing("DataVariable");
}

int NumericReference::ToInt() const {
  const float value = Value();
  // A formula's value that no int can hold is named by its formula instead of saturating.
  if (useChoice == UseChoice::DataVariable)
    if (auto* formula = dynamic_cast<BalanceScripts::BalanceFormula*>(dataVariable.Get()))
      return formula->ToWhole(value);
  if (useChoice == UseChoice::FormulaExtended)
    if (auto* formula = formulaExtended.formula.Get()) return formula->ToWhole(value);
  // Rounds where FloatReference::ToInt() truncates: 2.9 gives 3 here and 2 there, while 2.5 gives
  // 2 in both.
  return RoundHalfToEvenToInt(value);
}

// Copies the choice as it is, so a source that FloatReference does not support reads 0 afterwards.
// The result has its own state; only a data asset stays shared.
FloatReference NumericReference::ToFloatReference() const {
  FloatReference ref;
  FloatReference::State& state = ref.state();
  state.useChoice = useChoice;
  state.constantValue = constantValue;
  state.memoryVariable = memoryVariable;
  // This check ignores useChoice: a Constant reference that still has an IntVariable assigned
  // throws as well.
  if (NumericDataAsset* asset = dataVariable.Get()) {
    auto* variable = dynamic_cast<FloatVariable*>(asset);
    if (!variable)
      throw std::invalid_argument("NumericReference data variable '" + asset->name() + "' is not a FloatVariable");
    state.dataVariable.Reset(variable);
  }
  return ref;
}

std::string NumericReference::ToString() const {
  switch (useChoice) {
    case UseChoice::Constant:
    case UseChoice::MemoryVariable:
    case UseChoice::ComponentVariable:
      return FormatFloat(Value());
    case UseChoice::DataVariable:
      // An unset asset gives empty text without logging, unlike Value().
      return dataVariable ? dataVariable->name() : std::string();
    case UseChoice::PrefsStore:
      return prefsStoreKey;
    default:
      return std::string();
  }
}

// Replaces the counter for all references at once; passing an empty source disconnects it.
void NumericReference::SetLevelEnterCountSource(LevelEnterCountSource source) {
  LevelEnterCounter() = std::move(source);
}

// _cachedValue is not among the reflected fields; CacheValue() is what fills it.
void NumericReference::Reflect(Engine::TypeBuilder<NumericReference>& t) {
  t.Field("useChoice", &NumericReference::useChoice)
      .Field("constantValue", &NumericReference::constantValue)
      .Field("cacheValue", &NumericReference::cacheValue)
      .Field("dataVariable", &NumericReference::dataVariable)
      .Field("componentVariable", &NumericReference::componentVariable)
      .Field("formulaExtended", &NumericReference::formulaExtended)
      .Field("memoryVariable", &NumericReference::memoryVariable)
      .Field("prefsStoreKey", &NumericReference::prefsStoreKey)
      .Field("levelName", &NumericReference::levelName)
      .Field("dataType", &NumericReference::dataType);
}

}  // namespace Common::DataStructures::NumberVariables
